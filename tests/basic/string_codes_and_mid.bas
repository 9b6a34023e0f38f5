' String functions and the MID$ statement, with their errors
a$ = "Hello, World"
PRINT LEN(a$); ASC(a$); INSTR(a$, "o"); INSTR(6, a$, "o"); INSTR(a$, "z")
PRINT UCASE$(a$); " "; LCASE$(a$)
PRINT "["; SPACE$(3); "]"; STRING$(4, "*"); STRING$(3, 65)
PRINT HEX$(255); " "; HEX$(-1); " "; HEX$(-1&); " "; OCT$(8); " "; OCT$(-1)
PRINT VAL("  12.5xyz"); VAL("&HFF"); VAL("1 000"); VAL("abc")
MID$(a$, 8) = "Earth"
PRINT a$
MID$(a$, 1, 2) = "JJJJ"
PRINT a$
PRINT CHR$(72); CHR$(105)
x = ASC("")
PRINT "x ="; x
b$ = CHR$(300)
MID$(a$, 0) = "?"
PRINT a$
