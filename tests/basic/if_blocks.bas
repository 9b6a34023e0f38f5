' IF: single-line with THEN, ELSE, THEN line-number; block IF with ELSEIF and ELSE
x = 2
IF x = 2 THEN PRINT "two" ELSE PRINT "not two"
IF x > 5 THEN PRINT "big" ELSE PRINT "small": PRINT "still small"
IF x THEN 10
PRINT "skipped"
10 IF x < 0 GOTO 20
FOR n = 1 TO 4
  IF n = 1 THEN
    PRINT "one";
  ELSEIF n = 2 THEN
    PRINT "two";
  ELSEIF n = 3 THEN
    PRINT "three";
  ELSE
    PRINT "other";
  END IF
  PRINT
NEXT
IF x = 2 THEN IF x > 1 THEN PRINT "nested" ELSE PRINT "inner else"
20 IF NOT x = 3 AND x <> 3 THEN PRINT "logic"
