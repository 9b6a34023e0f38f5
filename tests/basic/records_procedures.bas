' Records with DECLARE, SWAP and READ of element fields, a local array of records, a STATIC
' record, GET/PUT of an element on a BINARY file, and REDIM through a parameter of a static
' array (9)
DECLARE SUB keep (q AS pt, lst() AS pt)
TYPE pt
  x AS INTEGER
  s AS STRING * 2
END TYPE
DIM a(3) AS pt, r AS pt
a(1).x = 4: a(2).x = 5
SWAP a(1).x, a(2).x
READ a(3).s
DATA "zz"
keep a(3), a()
PRINT a(1).x; a(2).x; a(3).s; a(0).x; a(0).s
CALL st
CALL st
OPEN "t3.dat" FOR BINARY AS #1
PUT #1, 1, a(3): GET #1, 1, r: PRINT r.x; r.s; LEN(r); LOF(1)
CLOSE

SUB keep (q AS pt, lst() AS pt)
  DIM tmp(1) AS pt
  q.x = 42: tmp(1) = q: lst(0) = tmp(1)
  PRINT tmp(1).x; tmp(1).s
  REDIM lst(2 TO 3)
END SUB

SUB st STATIC
  DIM c AS pt
  c.x = c.x + 10
  PRINT c.x
END SUB
