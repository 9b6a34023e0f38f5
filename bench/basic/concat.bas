' String building: 100,000 characters ten times over, in strings of 25,000 built a letter at a
' time with +, each scanned a letter at a time with MID$ and for a word with INSTR.
a$ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
FOR k% = 1 TO 40
  t$ = ""
  FOR i& = 1 TO 25000
    t$ = t$ + MID$(a$, (i& MOD 26) + 1, 1)
  NEXT
  FOR i& = 1 TO LEN(t$)
    IF MID$(t$, i&, 1) = "E" THEN c& = c& + 1
  NEXT
  p& = INSTR(t$, "XYZ")
  DO WHILE p& > 0
    n& = n& + 1
    p& = INSTR(p& + 1, t$, "XYZ")
  LOOP
NEXT
PRINT LEN(t$); c&; n&
SYSTEM
