' X plays a string variable's music and = takes a number variable, through VARPTR$
tune$ = "CDE"
n% = 1
PLAY "MB ML L=" + VARPTR$(n%) + "X" + VARPTR$(tune$)
PRINT "queued"; PLAY(0)
SOUND 1, 0
PLAY "X" + VARPTR$(n%)
PRINT "queue"; PLAY(0)
