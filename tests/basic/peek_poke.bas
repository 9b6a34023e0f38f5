' PEEK and POKE: the text memory at &HB800 is the screen (SCREEN() reads a POKEd cell, PEEK
' reads a printed one); the keyboard flags at 0 : &H417 follow Caps Lock (the harness presses
' it before typing "a") and a POKE there sets it; DEF SEG alone is the data segment, where a
' POKE changes nothing; offsets and values out of range raise 5.
DEF SEG = &HB800
POKE 0, ASC("H"): POKE 1, &H1E
POKE 2, ASC("i")
LOCATE 3, 1
PRINT CHR$(SCREEN(1, 1)); CHR$(SCREEN(1, 2)); SCREEN(1, 1, 1); SCREEN(1, 2, 1)
PRINT PEEK(160 * 2); PEEK(160 * 2 + 1)
DEF SEG = 0
k$ = INPUT$(1)
PRINT "after Caps Lock "; k$; PEEK(&H417) AND &H40; PEEK(&H40 * 16 + &H17) AND &H40
POKE &H417, PEEK(&H417) AND NOT &H40
PRINT "poked off"; PEEK(&H417) AND &H40
POKE &H417, PEEK(&H417) OR &H40
PRINT "poked on"; PEEK(&H417) AND &H40
DEF SEG
POKE 0, 1
PRINT "data segment"; FRE(0) > 0
POKE 65536, 0
PRINT PEEK(-32769)
POKE 0, 256
DEF SEG = 65536
PRINT "end"
