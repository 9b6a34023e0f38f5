' a$ = a$ + x with x read in place (MID$, LEFT$, RIGHT$ of a variable): onto an empty string,
' from the string itself, after another string was made, up to 32767 characters and one
' beyond (error 14, the string kept), and an empty piece at the limit
b$ = "abcdef": e$ = ""
e$ = e$ + MID$(b$, 2, 1): PRINT e$;
e$ = e$ + MID$(e$, 1, 1): PRINT " "; e$;
e$ = e$ + LEFT$(e$, 2): PRINT " "; e$;
c$ = b$ + "!"
e$ = e$ + RIGHT$(b$, 2): PRINT " "; e$; " "; c$
FOR i& = 1 TO 32767: a$ = a$ + MID$(b$, i& MOD 6 + 1, 1): NEXT
PRINT LEN(a$); RIGHT$(a$, 3)
a$ = a$ + MID$(b$, 1, 1)
PRINT LEN(a$); RIGHT$(a$, 3); FRE("") > 0
a$ = a$ + MID$(b$, 1, 0): PRINT LEN(a$)
