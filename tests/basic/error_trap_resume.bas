' RESUME runs the statement that failed again, RESUME label goes on at the label; the
' statement may be an assignment, an IF condition or a SELECT CASE inside a FOR loop
ON ERROR GOTO Mend
n% = -4
r = SQR(n%): PRINT "root"; r
IF LOG(n%) > 1 THEN PRINT "big log" ELSE PRINT "small log"
FOR i = 1 TO 2
    SELECT CASE LEFT$("abc", n% - 5)
        CASE "ab": PRINT "case ab"
        CASE ELSE: PRINT "other"
    END SELECT
    n% = 4
NEXT
PRINT "before": ERROR 200: PRINT "not after the error"
Done:
PRINT "done"
END

Mend:
PRINT "fix"; ERR; n%
IF ERR = 200 THEN RESUME Done
n% = n% + 4: RESUME
