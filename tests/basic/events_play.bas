' ON PLAY(n): the trap fires when the background music queue drops below n tones and may
' refill it; after PLAY OFF the queue runs dry without a trap.
ON PLAY(2) GOSUB Refill
PLAY ON
PLAY "MB ML T240 L8 CDEF"
DO: SLEEP 1: LOOP UNTIL refills = 3
PRINT "refills:"; refills
PLAY OFF
PLAY "CDEF"
SLEEP 2
PRINT "after PLAY OFF:"; refills; PLAY(0)
ON PLAY(33) GOSUB Refill
END

Refill:
refills = refills + 1
IF refills < 3 THEN PLAY "CDEF"
RETURN
