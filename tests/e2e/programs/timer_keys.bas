' A star that ON TIMER moves one column right every second, while the Up and Down keys,
' trapped with ON KEY, move it a row; other keys reach INKEY$ and are counted on row 1.
' q ends the program with SYSTEM (exit code 0).
row = 10: col = 1
ON TIMER(1) GOSUB MoveRight
ON KEY(11) GOSUB MoveUp
ON KEY(14) GOSUB MoveDown
TIMER ON: KEY(11) ON: KEY(14) ON
LOCATE row, col: PRINT "*";
DO
    SLEEP
    k$ = INKEY$
    IF k$ <> "" AND k$ <> "q" THEN keys = keys + 1: LOCATE 1, 1: PRINT "keys"; keys;
LOOP UNTIL k$ = "q"
SYSTEM

MoveRight: across = 1: GOSUB MoveStar: RETURN
MoveUp: down = -1: GOSUB MoveStar: RETURN
MoveDown: down = 1: GOSUB MoveStar: RETURN

' A GOSUB inside a trap's routine returns into it.
MoveStar:
LOCATE row, col: PRINT " ";
row = row + down: col = col + across
down = 0: across = 0
LOCATE row, col: PRINT "*";
RETURN
