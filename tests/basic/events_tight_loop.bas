' An event trap served inside a loop of a few statements: the handler's change of a main
' program variable ends the loop, and the loop's own count goes on from
' where the handler saw it (one more round when the trap came in the loop's condition).
ON TIMER(1) GOSUB Tick
TIMER ON
DO: n& = n& + 1: LOOP UNTIL done%
TIMER OFF
PRINT "done"; done%; n& > 1000; n& - seen& < 2
END

Tick:
done% = -1: seen& = n&
RETURN
