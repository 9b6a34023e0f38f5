' The same scene in every graphics mode: its pixels counted per colour with POINT (the
' counts are worked out by hand from the shapes, which do not overlap) and a few named
' pixels. One-colour screens show colours 2 and 3 as 1.
DIM sprite%(20)
DIM modes%(8), ones&(8), twos&(8), threes&(8), named$(8)
FOR i = 0 TO 8: READ modes%(i): NEXT
DATA 1, 2, 7, 8, 9, 10, 11, 12, 13
FOR i = 0 TO 8
  SCREEN modes%(i)
  LINE (0, 0)-(9, 0), 1               ' 10 pixels of 1
  LINE (20, 20)-(24, 23), 2, BF       ' 20 of 2
  LINE (40, 40)-(49, 49), 3, B        ' 36 of 3
  PAINT (45, 45), 1, 3                ' 64 of 1 inside
  CIRCLE (100, 100), 2, 2, , , 1      ' 12 of 2
  PSET (200, 150), 3                  ' 1 of 3
  DRAW "BM60,10 C1 R4"                ' 5 of 1
  GET (20, 20)-(24, 23), sprite%
  PUT (120, 20), sprite%, PSET        ' 20 more of 2
  n1& = 0: n2& = 0: n3& = 0
  FOR y = 0 TO 159
    FOR x = 0 TO 209
      p = POINT(x, y)
      IF p = 1 THEN n1& = n1& + 1
      IF p = 2 THEN n2& = n2& + 1
      IF p = 3 THEN n3& = n3& + 1
    NEXT
  NEXT
  ones&(i) = n1&: twos&(i) = n2&: threes&(i) = n3&
  named$(i) = STR$(POINT(45, 45)) + STR$(POINT(40, 40)) + STR$(POINT(102, 100)) + STR$(POINT(101, 100)) + STR$(POINT(124, 23)) + STR$(POINT(125, 23)) + STR$(POINT(-1, 0))
NEXT
SCREEN 0: WIDTH 80
FOR i = 0 TO 8
  PRINT modes%(i); ones&(i); twos&(i); threes&(i); named$(i)
NEXT
END
