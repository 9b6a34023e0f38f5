' A procedure's CONST is its own; STRING * n locals and local records are new on every
' call (each call of a recursion has its own) and pad or cut what they are given; a
' STRING * n parameter takes its caller's variable of that length, or a copy of any string
' padded or cut to it; a STRING parameter given a STRING * n variable keeps it at its
' length; a DIM SHARED record is every procedure's
TYPE Pair
    tag AS STRING * 2
    n AS INTEGER
END TYPE
CONST Size = 2
DIM SHARED total AS Pair, other AS Pair
DIM label AS STRING * 3
label = "ab"
PRINT Size
Area
Other
Nest 3
PRINT
Pad label
PRINT "["; label; "]"
Pad (label)
Pad "abcdefgh"
PRINT
Keep label
PRINT "["; label; "]"
Count
Count
other = total
PRINT "["; other.tag; "]"; other.n; LEN(total)
END

SUB Area
    CONST Size = 10, Twice = Size * 2
    PRINT Size; Twice
END SUB

SUB Other
    PRINT Size; Twice
END SUB

SUB Nest (n)
    DIM t AS STRING * 3
    PRINT "["; t; "]";
    t = STR$(n) + "xyz"
    IF n > 1 THEN Nest n - 1
    PRINT "["; t; "]";
END SUB

SUB Pad (s AS STRING * 3)
    PRINT "<"; s; ">"; LEN(s);
    s = s + "!"
    s = "z"
END SUB

SUB Keep (s$)
    s$ = "long text"
END SUB

SUB Count
    DIM p AS Pair
    PRINT "["; p.tag; "]"; p.n;
    p.tag = "xyz"
    p.n = p.n + 1
    PRINT "["; p.tag; "]"; p.n
    total.tag = "+" + total.tag
    total.n = total.n + p.n
END SUB
