' WIDTH: 40 columns, 50 rows, back to 80 x 25 (each clears the screen); error 5 outside
WIDTH 40
LOCATE 2, 40: c = POS(0)
LOCATE 2, 41
WIDTH 80, 50
LOCATE 50, 1: r = CSRLIN
WIDTH 60
WIDTH 80, 25
PRINT "columns"; c; "rows"; r
PRINT LEN(DATE$); LEN(TIME$); MID$(DATE$, 3, 1); MID$(TIME$, 6, 1)
