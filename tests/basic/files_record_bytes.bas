' GET and PUT of TYPE records on RANDOM and BINARY files: the packed little-endian bytes
' (read back as HEX$ of each byte), an array element as the record, and error 59 for a
' record longer than the file's LEN
TYPE inner
  w AS INTEGER
END TYPE
TYPE rec
  i AS INTEGER
  l AS LONG
  s AS SINGLE
  d AS DOUBLE
  t AS STRING * 3
  n AS inner
END TYPE
DIM r AS rec, back(1 TO 2) AS rec
r.i = -2: r.l = 65794: r.s = 1: r.d = -2: r.t = "AB": r.n.w = &H1234
OPEN "recs.dat" FOR RANDOM AS #1 LEN = LEN(r)
PUT #1, 2, r
r.i = 7: PUT #1, 1, r
GET #1, 2, back(1)
GET #1, 1, back(2)
PRINT back(1).i; back(1).l; back(1).s; back(1).d; "["; back(1).t; "]"; HEX$(back(1).n.w); back(2).i
CLOSE #1
OPEN "recs.dat" FOR BINARY AS #1
x$ = SPACE$(23): GET #1, 24, x$
FOR k = 1 TO 23: PRINT HEX$(ASC(MID$(x$, k, 1))); " ";: NEXT: PRINT
back(2).t = "xyz": PUT #1, 47, back(2)
GET #1, 47, r: PRINT LOF(1); r.i; r.t
CLOSE #1
OPEN "short.dat" FOR RANDOM AS #2 LEN = 22
PUT #2, 1, r
PRINT "end"
