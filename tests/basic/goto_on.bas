' GOTO to line numbers and labels; ON n GOTO; an index out of 0 to 255 is error 5
10 n = 1
20 ON n GOTO 100, 200, finish
30 PRINT "no target for"; n
40 n = -1: ON n GOTO 100
50 GOTO finish
100 PRINT "hundred": n = 2: GOTO 20
200 PRINT "two hundred": n = 5: GOTO 20
finish:
PRINT "done"
