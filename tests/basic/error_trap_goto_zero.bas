' ON ERROR GOTO 0 inside the handler shows the dialog of the error it was handling, for the
' line where it happened; "continue" goes on after that statement, with trapping off
ON ERROR GOTO Handler
PRINT "one"
OPEN "missing.txt" FOR INPUT AS #1
PRINT "two"
ERROR 15
PRINT "three"
RESUME
PRINT "four"
END
Handler:
PRINT "handler"; ERR
IF ERR = 53 THEN RESUME NEXT
ON ERROR GOTO 0
PRINT "not here"
