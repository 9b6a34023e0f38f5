' CLS, LOCATE, COLOR, CSRLIN, POS and SCREEN(): positions and colours read back, and error 5
PRINT "cleared by CLS"
CLS
LOCATE 3, 10
PRINT "at 3,10";
r = CSRLIN: c = POS(0)
LOCATE 4, 1: PRINT r; c
COLOR 14, 1
LOCATE 5, 1: PRINT "Q";
COLOR 7, 0
LOCATE 6, 1: PRINT SCREEN(5, 1); SCREEN(5, 1, 1); SCREEN(5, 2, 1)
LOCATE , 30: PRINT "column 30"
LOCATE 30, 1
PRINT "after the error"
COLOR 40
LOCATE 20
PRINT "row 20"
CLS 3
