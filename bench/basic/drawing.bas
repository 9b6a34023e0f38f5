' Drawing throughput on the 320 x 200 screen of 256 colours: the part named on the command
' line (pset, line, circle, paint or put) draws its picture many times over, then SYSTEM ends the
' program. bench/drawing_speed.cpp draws the same pixels in plain C++ and compares the
' pictures' checksums.
SCREEN 13
SELECT CASE COMMAND$
CASE "pset"       ' 100 passes over every pixel: 6,400,000 PSETs
  FOR pass% = 1 TO 100
    FOR y% = 0 TO 199
      FOR x% = 0 TO 319
        PSET (x%, y%), (x% + y% + pass%) AND 255
      NEXT
    NEXT
  NEXT
CASE "line"       ' 200 passes of 200 lines across the screen: 12,800,000 pixels
  FOR pass% = 1 TO 200
    FOR i% = 0 TO 199
      LINE (0, i%)-(319, 199 - i%), (i% + pass%) AND 255
    NEXT
  NEXT
CASE "circle"     ' 500 passes of 99 round circles (about 7,800,000 pixels)
  FOR pass% = 1 TO 500
    FOR r% = 1 TO 99
      CIRCLE (160, 100), r%, (r% + pass%) AND 255, , , 1
    NEXT
  NEXT
CASE "paint"      ' 400 fills of the screen around a box, a ring and a wall with a gap
  LINE (0, 0)-(319, 199), 255, B
  LINE (100, 50)-(140, 90), 255, BF
  CIRCLE (220, 120), 40, 255, , , 1
  LINE (60, 100)-(60, 199), 255
  LINE (60, 100)-(300, 100), 255
  FOR pass% = 1 TO 400
    PAINT (10, 10), 1 + (pass% AND 1), 255
  NEXT
CASE "put"        ' 200 passes of a 16 x 16 sprite XORed over the screen in 240 places
  DIM sprite%(129)                        ' 4 bytes of size and 256 of pixels
  CIRCLE (8, 8), 7, 14, , , 1
  PAINT (8, 8), 4, 14
  GET (0, 0)-(15, 15), sprite%
  FOR pass% = 1 TO 200
    FOR y% = 0 TO 176 STEP 16
      FOR x% = 0 TO 304 STEP 16
        PUT (x%, y%), sprite%, XOR
      NEXT
    NEXT
  NEXT
END SELECT
SYSTEM
