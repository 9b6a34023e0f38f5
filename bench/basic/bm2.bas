' Rugg/Feldman benchmark 2 (1977): a loop made of a SINGLE sum, an IF and a jump.
100 K = 0
200 K = K + 1
300 IF K < 10000000 THEN 200
400 PRINT K
500 SYSTEM
