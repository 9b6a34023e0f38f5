' The times table from 1 x 1 to 10 x 10, placed with LOCATE and coloured with COLOR.

CLS
COLOR 14, 1                     ' yellow letters on blue
LOCATE 1, 31                    ' row 1, column 31
PRINT " The times table "

' the numbers along the top and down the left side, in light cyan on black
COLOR 11, 0
LOCATE 3, 4
PRINT "x"
FOR n% = 1 TO 10
  LOCATE 3, 5 + n% * 6
  PRINT USING "##"; n%
  LOCATE 4 + n%, 3
  PRINT USING "##"; n%
NEXT

' the products in grey; the squares on the diagonal stand out in bright white
FOR row% = 1 TO 10
  FOR column% = 1 TO 10
    IF row% = column% THEN COLOR 15 ELSE COLOR 7
    LOCATE 4 + row%, 3 + column% * 6
    PRINT USING "####"; row% * column%
  NEXT
NEXT

COLOR 7                         ' grey again for the closing prompt
LOCATE 16, 1
END
