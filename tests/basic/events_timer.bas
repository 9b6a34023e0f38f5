' ON TIMER: the trap is served between statements, in the main program and inside a SUB,
' and its RETURN goes on after the statement where it was served; SLEEP ends on a trap.
' Under TIMER STOP one event is remembered and served at TIMER ON; TIMER OFF forgets it.
DEFINT A-Z
DIM SHARED ticks
ON TIMER(1) GOSUB Tick
TIMER ON
DO: SLEEP: LOOP UNTIL ticks = 1
PRINT "after the first:"; ticks
WaitInSub
PRINT "back from the SUB:"; ticks
TIMER STOP
SLEEP 3
PRINT "stopped:"; ticks
TIMER ON
PRINT "after TIMER ON:"; ticks
TIMER STOP
SLEEP 3
TIMER OFF
TIMER ON
PRINT "OFF forgot it:"; ticks
TIMER OFF
ON TIMER(0) GOSUB Tick
END

Tick:
ticks = ticks + 1
PRINT "tick"; ticks
RETURN

SUB WaitInSub
    DO: SLEEP: LOOP UNTIL ticks = 2
    PRINT "in the SUB:"; ticks
END SUB
