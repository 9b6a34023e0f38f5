1 ' start
2 INPUT "Your student number after M"; N
3 RANDOMIZE N
4 R = N - INT(N / 100) * 100
5 DIM label$(100), value(100)
6 FOR I = 0 TO 5
7   label$(I + 1) = "10:" + STR$(I * 10)
8 NEXT
9 FOR I = 6 TO 9
10   label$(I + 1) = "11:" + STR$((I - 6) * 10)
11 NEXT
12 FOR I = 1 TO 10
13   ' the table: a time label and a value made from the number
14   value(I) = R + 600 + I * 20 + RND * 30
15   PRINT label$(I), value(I)
16 NEXT
17 END
