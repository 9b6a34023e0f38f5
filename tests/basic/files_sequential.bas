' PRINT #, WRITE # and PRINT # USING write a file; LINE INPUT # and INPUT # read it back.
OPEN "data.txt" FOR OUTPUT AS #1
PRINT #1, "hello"; 12; -3.5
PRINT #1, "a", "b"
WRITE #1, "x,y", 5, -2.25, "q"
CLOSE #1
OPEN "data.txt" FOR APPEND AS #2
PRINT #2, USING "##.##"; 3.14159
CLOSE
OPEN "data.txt" FOR INPUT AS #1
LINE INPUT #1, a$
PRINT "["; a$; "]"
INPUT #1, b$, c$, n%, x!, e$
PRINT "["; b$; "]["; c$; "]"; n%; x!; e$
PRINT EOF(1); LOF(1); LOC(1)
INPUT #1, y#
PRINT y#; EOF(1)
INPUT #1, z
PRINT "after"
CLOSE 1
