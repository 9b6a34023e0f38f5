' A chain of a SINGLE variable computes in double while the variable is 0 or within a window
' of magnitudes, in extended precision otherwise: the same results, errors included.
10 ON ERROR GOTO 900
20 DATA 0, .25, .2499999, 1, -3, 10000000, 16777215, 16777216, 1E+30, 1E-40, .1
30 FOR I% = 1 TO 11
40   READ K
50   A = K / 2 * 3 + 4 - 5: D# = K / 2 * 3 + 4 - 5: B = 0
55   IF K <> 0 THEN B = K / K * K + K - K
60   PRINT K; A; B; D#
70 NEXT
80 K = 0: K = -K: A = K / 2 * 3 + 4 - 5: D# = K * 2 + K + 1: PRINT A; D#
100 K = 3E+38: A = 1: A = K / 2 * 3 + 4 - 5
110 PRINT A
120 K = 2E+38: A = 2: A = K * 2 + K - 1
130 PRINT A
140 K = 0: A = K / K * K + K - K
150 PRINT "never"
900 PRINT "error"; ERR; ERL: RESUME NEXT
