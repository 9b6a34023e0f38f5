' The function-key bar: KEY OFF first just works, KEY ON draws the bar on row 25 (number,
' label in the reverse colours), KEY OFF clears it, KEY n, text changes a label, KEY LIST
' lists the texts with control characters shown as the symbols of what they do.
KEY OFF
KEY 1, "LIST"
KEY 2, "RUN" + CHR$(13)
KEY 10, "SCREEN 0,0"
KEY ON
GOSUB ShowBar
KEY OFF
GOSUB ShowBar
KEY 3, "LOAD" + CHR$(34)
KEY 2, ""
KEY ON
KEY LIST
SYSTEM

ShowBar:
r$ = ""
FOR c = 1 TO 80: r$ = r$ + CHR$(SCREEN(25, c)): NEXT
PRINT RTRIM$(r$)
PRINT "colours"; SCREEN(25, 1, 1); SCREEN(25, 2, 1); SCREEN(25, 8, 1)
RETURN
