' REDIM and ERASE: ERASE clears a static array and frees a dynamic one; REDIM PRESERVE keeps
' the elements whose subscripts remain in range; REDIM of a static array passed to a SUB is 9
DIM s(3), t$(2)
s(1) = 5: t$(2) = "x": ERASE s, t$
PRINT s(1); "["; t$(2); "]"; UBOUND(s)
n = 2
DIM d%(n TO n + 2)
d%(3) = 7: PRINT LBOUND(d%); UBOUND(d%); d%(3)
REDIM d%(5): PRINT LBOUND(d%); UBOUND(d%); d%(3)
FOR i = 0 TO 5: d%(i) = i * 10: NEXT
REDIM PRESERVE d%(2 TO 8)
PRINT d%(2); d%(5); d%(8); LBOUND(d%)
REDIM m$(1, 1): m$(0, 1) = "a": m$(1, 1) = "b": m$(1, 0) = "c"
REDIM PRESERVE m$(1, 2)
PRINT m$(0, 1); m$(1, 1); m$(1, 0); "["; m$(1, 2); "]"
'$DYNAMIC
DIM y(4)
y(4) = 1: ERASE y
REDIM y(1 TO 2): PRINT LBOUND(y); y(2)
ERASE y
PRINT y(1)
ERASE y
CALL grow(s())
PRINT "end"; UBOUND(s)

SUB grow (a())
  REDIM a(10)
END SUB
