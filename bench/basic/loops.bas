' Nested loops of SINGLE arithmetic (10 million passes of the inner loop).
s! = 0
FOR i% = 1 TO 5000
  FOR j% = 1 TO 2000
    s! = s! + (i% * .5 + j%) / (j% + 1) - s! * .0001
  NEXT
NEXT
PRINT s!
SYSTEM
