' An event trap served inside a loop of a few statements: the handler's change of a main
' program variable ends the loop, and the loop's own count goes on from where the handler
' saw it (one more round when the trap came in the loop's condition).
ON TIMER(1) GOSUB Tick
TIMER ON
DO: k% = (k% + 1) MOD 10000: LOOP UNTIL done%
TIMER OFF
PRINT "done"; done%; (k% - seen% + 10000) MOD 10000 < 2
END

Tick:
done% = -1: seen% = k%
RETURN
