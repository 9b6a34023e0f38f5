' Errors trapped in the middle of tight loops: the statement that failed stores nothing,
' RESUME NEXT goes on with the statement after it (a condition that failed: after the IF)
' and the loop's variables as they were, ERL names the line, RESUME runs the statement again.
10 ON ERROR GOTO 900
20 FOR i% = 1 TO 6
30   x% = 10000 * i%: n& = n& + x%
40 NEXT
50 PRINT "x%="; x%; "n&="; n&
60 k! = 0
70 k! = k! + 1: y% = 30000 + k! * 1000
80 IF CINT(k! * 10000) > 0 THEN 70
90 PRINT "k!="; k!; "y%="; y%
100 z% = 0: r% = 1
110 r% = r% * 200: z% = z% + 1: IF z% < 4 THEN 110
120 PRINT "r%="; r%; "z%="; z%
130 END
900 PRINT "err"; ERR; "line"; ERL; "k!="; k!
910 IF ERL = 110 THEN r% = 1: RESUME
920 RESUME NEXT
