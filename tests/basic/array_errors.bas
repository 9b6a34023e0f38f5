' Array errors: a subscript outside the bounds (9), DIM twice (10), ERASE of an array
' without storage (5), an array used after ERASE (9)
DIM a(2)
a(3) = 1
PRINT "a(3) stored nothing"; a(2)
DIM a(4)
ERASE a
ERASE a
PRINT a(1)
PRINT "end"
