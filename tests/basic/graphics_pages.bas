' Pages of a graphics screen: drawing on page 1 while page 0 is shown leaves page 0 alone,
' PCOPY copies page 1 over it, the last point follows the switch of the active page, and
' SCREEN(row, column) reads a printed character back from the pixels.
SCREEN 7, , 1, 0
LINE (10, 10)-(19, 19), 4, BF
PSET (30, 5), 9
a1 = POINT(15, 15): b1 = POINT(30, 5)
SCREEN 7, , 0, 0
a0 = POINT(15, 15): b0 = POINT(30, 5)
PCOPY 1, 0
c0 = POINT(15, 15): d0 = POINT(30, 5)
PSET STEP(1, 0), 14                     ' one right of page 1's last point: (31, 5)
e0 = POINT(31, 5)
SCREEN 7, , 1, 0
f1 = POINT(31, 5)
LOCATE 10, 3: PRINT "OK"
s = SCREEN(10, 3)
SCREEN 0: WIDTH 80
PRINT a1; b1; a0; b0; c0; d0; e0; f1; s
END
