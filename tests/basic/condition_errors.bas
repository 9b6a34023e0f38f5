' A condition that raises an error decides nothing: after the dialog no branch runs, a loop
' is left; FOR's counter that its INTEGER variable cannot hold ends the loop with error 6
DIM a(2)
IF a(3) = 0 THEN PRINT "then" ELSE PRINT "else"
IF a(3) THEN
  PRINT "block then"
ELSEIF 1 THEN
  PRINT "elseif"
ELSE
  PRINT "block else"
END IF
n = 0
WHILE a(n) = 0: n = n + 1: WEND
PRINT "left the loop at"; n
FOR i% = 32766 TO 32767
  PRINT i%;
NEXT
PRINT "i% ="; i%
