' Rugg/Feldman benchmark 7 (1977): benchmark 6 storing into the array with a SINGLE subscript.
100 K = 0
150 DIM M(5)
200 K = K + 1
210 A = K / 2 * 3 + 4 - 5
220 GOSUB 820
230 FOR L = 1 TO 5
235 M(L) = A
240 NEXT L
300 IF K < 3000000 THEN 200
400 PRINT K; A; L; M(1) + M(5)
500 SYSTEM
820 RETURN
