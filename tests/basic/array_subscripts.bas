' Subscripts at the bounds and one past them: one and two dimensions, a negative lower
' bound, OPTION BASE 1, SINGLE and DOUBLE subscripts (ties to even), an array made on use
OPTION BASE 1
DIM a%(3), b(-2 TO 2), m&(2, 3)
a%(1) = 11: a%(3) = 33
PRINT a%(1); a%(3)
a%(0) = 5
a%(4) = 5
b(-2) = -2: b(2) = 2
PRINT b(-2); b(2)
PRINT b(3)
m&(2, 3) = 23: m&(1, 1) = 11: m&(2, 1) = 21
PRINT m&(1, 1); m&(2, 3); m&(2, 1); m&(1, 3)
PRINT m&(3, 1)
PRINT m&(1, 4)
x! = 2.5: a%(x!) = 22: y# = 1.5: PRINT a%(y#); a%(3.49)
z! = 3.5: PRINT a%(z!)
w! = 1E+10: PRINT a%(w!)
n% = -32768: PRINT a%(n%)
c(10) = 10: PRINT c(1); c(10)
PRINT c(11)
PRINT "end"
