' String building with + and MID$: a 1000-character string built a letter at a time, then
' read back a letter at a time, 1000 times over.
a$ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
FOR k% = 1 TO 1000
  t$ = ""
  FOR i% = 1 TO 1000
    t$ = t$ + MID$(a$, (i% MOD 26) + 1, 1)
  NEXT
  c& = 0
  FOR i% = 1 TO LEN(t$)
    IF MID$(t$, i%, 1) = "E" THEN c& = c& + 1
  NEXT
NEXT
PRINT LEN(t$); c&
SYSTEM
