' Rugg/Feldman benchmark 5 (1977): benchmark 4 with a GOSUB to a bare RETURN.
100 K = 0
200 K = K + 1
210 A = K / 2 * 3 + 4 - 5
220 GOSUB 820
300 IF K < 5000000 THEN 200
400 PRINT K; A
500 SYSTEM
820 RETURN
