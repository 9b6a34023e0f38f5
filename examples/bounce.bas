' A ball bounces over a landscape until a key is pressed: LINE, CIRCLE and PAINT draw the
' scene, GET cuts the ball out of the screen, PUT with XOR moves it without harming the
' picture under it.
SCREEN 13
DIM ball%(70)
CIRCLE (5, 5), 4, 14, , , 1
PAINT (5, 5), 14, 14
GET (0, 0)-(10, 10), ball%
CLS
LINE (0, 150)-(319, 199), 2, BF
CIRCLE (280, 30), 15, 12, , , 1
PAINT (280, 30), 14, 12
LINE (40, 150)-(70, 120), 6
LINE -(100, 150), 6
LINE -(40, 150), 6
PAINT (70, 140), 6, 6
x = 10: y = 100: dx = 3: dy = -2
PUT (x, y), ball%, XOR
DO
  k$ = INKEY$
  PUT (x, y), ball%, XOR
  x = x + dx: y = y + dy
  IF x < 0 OR x > 300 THEN dx = -dx: x = x + 2 * dx
  IF y < 60 OR y > 135 THEN dy = -dy: y = y + 2 * dy
  PUT (x, y), ball%, XOR
  SLEEP .03
LOOP WHILE k$ = ""
SCREEN 0: WIDTH 80
PRINT "Goodbye"
END
