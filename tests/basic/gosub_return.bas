' GOSUB and RETURN, nested; ON n GOSUB; RETURN without GOSUB is error 3
GOSUB first
PRINT "back"
FOR k = 1 TO 3
  ON k GOSUB one, two, three
NEXT
ON 0 GOSUB one
ON 4 GOSUB one
RETURN
PRINT "after the error"
END
first:
  PRINT "first";
  GOSUB second
  PRINT " first again"
  RETURN
second:
  PRINT " second";
  RETURN
one: PRINT "one": RETURN
two: PRINT "two": RETURN
three: PRINT "three": RETURN
