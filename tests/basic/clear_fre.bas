' CLEAR: every variable 0 or "" again (a fixed-length string blank, a record its start
' values, a procedure's STATIC variables too), arrays without storage (DIM makes them again),
' CONST kept, files closed, GOSUB's return points gone; its size arguments are accepted.
' FRE gives room left in each of its forms.
TYPE Pair
    n AS INTEGER
    nm AS STRING * 2
END TYPE
CONST k = 5
DIM a(3) AS INTEGER, t AS STRING * 3, r AS Pair
x = 7: s$ = "text": a(2) = 9: t = "abc": r.n = 3: r.nm = "ab"
CALL Count: Count
OPEN "f.txt" FOR OUTPUT AS #1
CLEAR , , 2000
PRINT "after"; x; "["; s$; "]"; k; "["; t; "]"; r.n; "["; r.nm; "]"
Count
PRINT #1, "closed"
DIM a(3) AS INTEGER
PRINT a(2)
PRINT FRE("") > 0; FRE(-1) > 0; FRE(-2) > 0
GOSUB Work
PRINT "not reached"
END
Work:
CLEAR
RETURN

SUB Count STATIC
    c = c + 1
    PRINT "count"; c
END SUB
