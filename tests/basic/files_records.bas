' RANDOM records with FIELD, LSET, RSET and MKI$/CVI; binary GET and PUT at byte positions.
OPEN "people.dat" FOR RANDOM AS #1 LEN = 12
FIELD #1, 8 AS nm$, 2 AS age$, 2 AS rest$
LSET nm$ = "Ada": RSET rest$ = "x": LSET age$ = MKI$(36)
PUT #1, 3
LSET nm$ = "Grace Hopper": LSET age$ = MKI$(-85)
PUT #1, 1
PRINT LOF(1); LOC(1)
GET #1, 3
PRINT "["; nm$; "]"; CVI(age$); "["; rest$; "]"
GET #1
PRINT "["; LEFT$(nm$, 3) = CHR$(0) + CHR$(0) + CHR$(0); "]"; EOF(1)
GET #1, 1
PRINT "["; nm$; "]"; CVI(age$); LOC(1); SEEK(1)
GET #1, 9
PRINT EOF(1)
CLOSE
OPEN "people.dat" FOR RANDOM AS #1 LEN = 12
PUT #1, 2, n%
CLOSE
OPEN "raw.bin" FOR BINARY AS #2
a& = &H41424344&: PUT #2, 1, a&
s$ = "xyz": PUT #2, , s$
d# = 1.5: PUT #2, 20, d#
PRINT LOF(2); SEEK(2)
GET #2, 2, w%
PRINT HEX$(w%); CVL(MKL$(a&)) = a&; CVS(MKS$(2.5)); CVD(MKD$(-0.125))
t$ = SPACE$(4): GET #2, 4, t$
PRINT "["; t$; "]"; LOC(2)
SEEK #2, 5
PRINT INPUT$(3, #2); SEEK(2)
GET #2, 20, e#
PRINT e#
CLOSE
OPEN "raw.bin" FOR INPUT AS #3
PRINT INPUT$(7, 3)
CLOSE
