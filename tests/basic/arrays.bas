' Arrays: DIM with bounds, TO ranges, several dimensions, arrays made on first use,
' LBOUND and UBOUND, ERASE, strings
DIM a(3), b%(1 TO 2, 0 TO 1), names$(2)
FOR i = 0 TO 3: a(i) = i * i: NEXT
b%(1, 0) = 10: b%(2, 1) = 21
names$(1) = "one": names$(2) = names$(1) + "+one"
PRINT a(0); a(3); b%(1, 0); b%(2, 1); b%(1, 1); names$(2); "|"; names$(0); "|"
c(10) = 5: PRINT c(10); c(0); UBOUND(c)
PRINT LBOUND(b%, 1); UBOUND(b%, 1); LBOUND(b%, 2); UBOUND(b%, 2)
ERASE a
DIM a(5 TO 6)
a(6) = 66: PRINT LBOUND(a); a(6)
ERASE c
PRINT c(3)
k = 1.5: a(k + 4.5) = 7: PRINT a(6)
