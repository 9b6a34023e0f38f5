' Arrays of records and records through procedures: fields of elements and nested records,
' record assignment between elements and variables, LBOUND/UBOUND, a whole array of records
' given to a SUB, records by reference, DIM SHARED and SHARED arrays of records
TYPE pt
  x AS INTEGER
  y AS DOUBLE
END TYPE
TYPE item
  nm AS STRING * 4
  p AS pt
  n AS LONG
END TYPE
DIM SHARED stock(1 TO 3) AS item
DIM r AS item, grid(2, 1) AS pt
stock(2).nm = "ab": stock(2).p.x = 7: stock(2).p.y = 1.5: stock(2).n = 100000
r = stock(2)
PRINT r.nm; "|"; r.p.x; r.p.y; r.n
stock(3) = r: stock(3).p.x = 9: stock(3).nm = "longer"
PRINT stock(3).p.x; stock(2).p.x; stock(3).nm; LBOUND(stock); UBOUND(stock); LEN(stock(1))
grid(2, 1).y = 2.25: PRINT grid(2, 1).y; grid(0, 0).y; UBOUND(grid, 2)
CALL bump(stock(3), 5)
bump r, 1
PRINT stock(3).p.x; r.p.x
CALL total(stock())
PRINT best$
n = 4: REDIM extra(n) AS item
extra(4).n = 3: extra(4).nm = "kept": REDIM PRESERVE extra(6)
PRINT extra(4).n; extra(4).nm; UBOUND(extra)
ERASE stock: PRINT stock(2).n; "["; stock(2).nm; "]"
ERASE extra: PRINT extra(1).nm; "lost"
PRINT "end"

SUB bump (q AS item, k)
  q.p.x = q.p.x + k
END SUB

SUB total (things() AS item)
  DIM local AS item
  FOR i = LBOUND(things) TO UBOUND(things)
    s& = s& + things(i).n + things(i).p.x
    IF things(i).n > local.n THEN local = things(i)
  NEXT
  PRINT "total"; s&; local.nm
END SUB

FUNCTION best$
  SHARED stock() AS item
  best$ = stock(3).nm + "!"
END FUNCTION
