' Rugg/Feldman benchmark 6 (1977): benchmark 5 with an array and an empty inner FOR loop.
100 K = 0
150 DIM M(5)
200 K = K + 1
210 A = K / 2 * 3 + 4 - 5
220 GOSUB 820
230 FOR L = 1 TO 5
240 NEXT L
300 IF K < 3000000 THEN 200
400 PRINT K; A; L
500 SYSTEM
820 RETURN
