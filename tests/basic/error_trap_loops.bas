' Inside WHILE and DO loops: RESUME tests a condition that failed again, RESUME NEXT after
' a failed LOOP condition leaves the loop, and a statement that failed inside the body (here
' in a single-line IF) goes on with the next one in the loop
ON ERROR GOTO Handler
mode% = 1: k% = 0
WHILE SQR(k% - 1) < 2
    PRINT "while"; k%
    k% = k% + 2
WEND
mode% = 2: n% = 0
DO
    n% = n% + 1
    IF n% = 2 THEN ERROR 62
    PRINT "do"; n%
LOOP UNTIL LOG(3 - n%) < 0
PRINT "after do"; n%
END

Handler:
PRINT "error"; ERR
IF mode% = 1 THEN k% = 1: RESUME
RESUME NEXT
