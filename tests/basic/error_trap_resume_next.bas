' ON ERROR GOTO: the handler tests for a bad number and goes on after the statement that
' failed, inside a FOR loop and on a line of several statements; ERL is 0 without numbers
PRINT "before any error"; ERR; ERL
ON ERROR GOTO BadNumber
DIM a(5)
FOR i = 1 TO 7
    a(i) = i * 10
    PRINT "stored"; i
NEXT
PRINT "a(5) ="; a(5)
x% = 32767
x% = x% + 1: PRINT "same line, after the overflow"
PRINT "x% ="; x%
END

BadNumber:
IF ERR = 9 THEN PRINT "no room for"; i: RESUME NEXT
PRINT "error"; ERR; "at"; ERL
RESUME NEXT
