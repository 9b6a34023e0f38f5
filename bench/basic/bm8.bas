' Rugg/Feldman benchmark 8 (1977): a power, LOG and SIN of the SINGLE counter.
100 K = 0
200 K = K + 1
210 A = K ^ 2
220 B = LOG(K)
230 C = SIN(K)
300 IF K < 2000000 THEN 200
400 PRINT K; A; B; C
500 SYSTEM
