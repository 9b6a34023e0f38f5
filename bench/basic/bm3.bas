' Rugg/Feldman benchmark 3 (1977): benchmark 2 with the four operations on the counter.
100 K = 0
200 K = K + 1
210 A = K / K * K + K - K
300 IF K < 10000000 THEN 200
400 PRINT K; A
500 SYSTEM
