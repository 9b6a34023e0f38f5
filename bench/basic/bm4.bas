' Rugg/Feldman benchmark 4 (1977): benchmark 3 with constants in place of the counter.
100 K = 0
200 K = K + 1
210 A = K / 2 * 3 + 4 - 5
300 IF K < 10000000 THEN 200
400 PRINT K; A
500 SYSTEM
