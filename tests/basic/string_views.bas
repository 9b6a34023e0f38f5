' MID$, LEFT$ and RIGHT$ compared with literals and variables, INSTR and ASC of them: beyond
' the end, of empty and fixed-length strings and elements, with their errors
a$ = "Hello, World": e$ = "": DIM n$(2)
DIM f AS STRING * 4
n$(1) = "one": f = "ab"
FOR i& = 1 TO LEN(a$) + 1
  IF MID$(a$, i&, 1) = "o" THEN c% = c% + 1
NEXT
PRINT c%; MID$(a$, 13, 1) = ""; MID$(a$, 8) = "World"; LEFT$(a$, 5) < "Hellp"; MID$(a$, 2, 1) = "E"
PRINT RIGHT$(a$, 99) = a$; "Hello" > LEFT$(a$, 5); MID$(a$, 5, 2) <> "o,"
PRINT INSTR(MID$(a$, 3), "o"); INSTR(9, a$, "o"); INSTR(e$, ""); INSTR(a$, ""); ASC(MID$(a$, 8, 1)); ASC(RIGHT$(a$, 1))
PRINT n$(1) = "one"; n$(2) = ""; e$ = MID$(e$, 1, 1); f = "ab  "; LEFT$(f, 2) = "ab"
IF MID$(a$, 0, 1) = "H" THEN PRINT "taken" ELSE PRINT "not taken"
PRINT ASC(MID$(a$, 99))
PRINT INSTR(0, a$, "o")
IF n$(3) = "" THEN PRINT "taken"
PRINT LEFT$(a$, -1) = ""
PRINT "end"
