' OPTION BASE 1: DIM without TO and arrays made on first use start at 1
OPTION BASE 1
DIM a(3)
m(1) = 1
PRINT LBOUND(a); UBOUND(a); LBOUND(m); UBOUND(m)
a(0) = 1
