' A picture whose colours the test reads back from the window: the screen mode its command
' line names (13 or 12), boxes in colours of the mode's own palette, one colour changed with
' PALETTE, and single pixels side by side. A key then ends it with SYSTEM.
mode% = VAL(COMMAND$)
SCREEN mode%
LINE (10, 10)-(29, 29), 4, BF                 ' red
LINE (40, 10)-(59, 29), 14, BF                ' yellow
PALETTE 3, 16 * 65536 + 32 * 256 + 63         ' blue 16, green 32, red 63 of 63
LINE (70, 10)-(89, 29), 3, BF
PSET (101, 51), 15                            ' white
PSET (102, 51), 9                             ' light blue
IF mode% = 13 THEN LINE (120, 10)-(139, 29), 40, BF   ' beyond the 16 colours: bright red
k$ = INPUT$(1)
SYSTEM
