10 ' ERL is the last line number at or before the statement that failed
20 ON ERROR GOTO 100
30 A = 1
   B = LOG(0)
40 PRINT "after": C = SQR(-1)
50 ERROR 7
60 END
100 PRINT "error"; ERR; "in line"; ERL
110 RESUME NEXT
