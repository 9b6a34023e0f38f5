' The file errors, each answered with Yes: the program goes on after each.
OPEN "a.txt" FOR OUTPUT AS #1
PRINT "52": CLOSE #7
PRINT "52": OPEN "b.txt" FOR OUTPUT AS #256
PRINT "53": OPEN "missing.txt" FOR INPUT AS #2
PRINT "54": INPUT #1, x$
PRINT "55": OPEN "c.txt" FOR OUTPUT AS #1
PRINT "55": OPEN "a.txt" FOR INPUT AS #3
PRINT "58": OPEN "d.txt" FOR OUTPUT AS #2: CLOSE #2: NAME "a.txt" AS "d.txt"
PRINT "61": OPEN "/dev/full" FOR OUTPUT AS #4: PRINT #4, "lost?": PRINT "after 61"
OPEN "r.dat" FOR RANDOM AS #5 LEN = 4
PRINT "63": GET #5, 0
PRINT "50": FIELD #5, 3 AS p$, 2 AS q$
PRINT "64": OPEN "" FOR OUTPUT AS #6
PRINT "75": MKDIR "sub": OPEN "sub" FOR OUTPUT AS #6
PRINT "75": KILL "sub"
PRINT "76": OPEN "nowhere/x.txt" FOR OUTPUT AS #6
PRINT "76": CHDIR "nowhere"
PRINT "53": KILL "*.none"
ENVIRON "BASIC_LPT1="
PRINT "68": LPRINT "paper"
CLOSE
FOR i = 1 TO 255: OPEN "a.txt" FOR INPUT AS #i: NEXT
PRINT "67": PRINT FREEFILE
RESET
PRINT "done"
