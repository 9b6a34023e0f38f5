' RND and RANDOMIZE: the 24-bit generator gives the same values for the same seed and state
RANDOMIZE 12345
r = RND: PRINT r; RND(0)
' the state's low byte changed, so the same seed now starts elsewhere
RANDOMIZE 12345
PRINT RND = r
x = RND(-1): y = RND(-1): PRINT x = y
t = TIMER: PRINT t >= 0 AND t < 86400
