' FOR: steps up and down, a loop already past its limit, NEXT i, j, EXIT FOR
FOR i = 1 TO 3: PRINT i;: NEXT i
PRINT
FOR i = 10 TO 1 STEP -4: PRINT i;: NEXT
PRINT
FOR i = 5 TO 1: PRINT "never": NEXT
PRINT "after:"; i
FOR a = 1 TO 2
  FOR b = 1 TO 2
    PRINT a * 10 + b;
NEXT b, a
PRINT
FOR k% = 1 TO 100
  IF k% = 4 THEN EXIT FOR
NEXT
PRINT "k%="; k%
FOR x = 0 TO 1 STEP .25: PRINT x;: NEXT
