' ON KEY: F1, Up and a key the program defines (x, scan code 45, no shift) fire their traps
' and never reach INKEY$; under KEY(n) STOP a press is remembered and served at KEY(n) ON;
' after KEY(n) OFF the key reaches INKEY$ again.
KEY 15, CHR$(0) + CHR$(45)
ON KEY(1) GOSUB F1Key: ON KEY(11) GOSUB UpKey: ON KEY(15) GOSUB XKey
KEY(1) ON: KEY(11) ON: KEY(15) ON
PRINT "ready"
DO
    k$ = INKEY$
    IF k$ <> "" THEN PRINT "INKEY$:"; ASC(k$); LEN(k$)
LOOP UNTIL k$ = "a"
KEY(1) STOP
PRINT "stopped"
DO: LOOP UNTIL INKEY$ = "b"
KEY(1) ON
KEY(0) OFF
PRINT "off"
DO: k$ = INKEY$: LOOP UNTIL k$ <> ""
PRINT "INKEY$:"; ASC(MID$(k$, 2)); LEN(k$)
KEY(26) ON
ON KEY(0) GOSUB F1Key
END

F1Key:
PRINT "F1 trap"
RETURN

UpKey:
PRINT "Up trap"
RETURN

XKey:
PRINT "x trap"
RETURN
