' Subroutines that run straight to their RETURN: called in a loop, with a branch, from
' another subroutine, with an error inside, jumped into and fallen into (where their RETURN
' finds no GOSUB)
10 FOR i = 1 TO 3
20   GOSUB 500
30 NEXT
40 PRINT "total"; total
50 GOSUB 600
60 GOSUB 700
70 PRINT "after overflow"; small%
80 GOSUB 800
90 PRINT "back"; n
100 GOTO 720
500 total = total + i
510 IF i = 2 THEN PRINT "two"; ELSE PRINT "not two";
520 PRINT i
530 RETURN
600 PRINT "outer ";
610 GOSUB 800
620 PRINT "outer again"
630 RETURN
700 small% = 32767
710 small% = small% + 1
720 PRINT "in 700s"; small%
730 RETURN
800 n = n + 1
810 PRINT "n is"; n
820 RETURN
