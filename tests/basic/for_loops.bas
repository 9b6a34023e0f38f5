' FOR: steps up and down, a loop already past its limit, NEXT i, j, EXIT FOR; a counter the
' body or a GOSUB changes (NEXT adds to what the variable holds then), SINGLE counters past
' 2^23, a DOUBLE's fractional step down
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
PRINT
FOR i% = 1 TO 10: i% = i% + 1: PRINT i%;: NEXT: PRINT i%
FOR x! = 1 TO 3: x! = x! + .5: PRINT x!;: NEXT: PRINT x!
FOR j& = 1 TO 9: GOSUB bump: PRINT j&;: NEXT: PRINT j&
FOR x! = 10000000 TO 10000002: PRINT x! - 10000000;: NEXT: PRINT x! - 10000000
FOR d# = 1 TO 0 STEP -.5: PRINT d#;: NEXT: PRINT d#
END
bump: j& = j& + 2: RETURN
