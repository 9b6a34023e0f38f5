' DEF SEG alone: PEEK reads the program's variables where they are kept, the first at offset
' 0 of the data segment, also after a loop has just changed them.
DEF SEG
FOR i% = 1 TO 3
    x% = i% * 256 + 2
NEXT
PRINT PEEK(0); PEEK(1); PEEK(2); PEEK(3)
