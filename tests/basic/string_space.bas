' The longest string is 32767 characters: a$ = a$ + a$, STRING$ and SPACE$ beyond it raise
' error 14, and the program goes on when the dialog is answered Yes
a$ = "x"
FOR i = 1 TO 16
  a$ = a$ + a$
NEXT
PRINT LEN(a$)
b$ = STRING$(32767, "y")
PRINT LEN(b$); RIGHT$(b$, 2)
c$ = SPACE$(40000)
PRINT LEN(c$)
END
