' INPUT: prompt with ; adds "? ", with , does not; several variables; INPUT; keeps the line
INPUT "Name"; n$
INPUT "Age, height", age%, h!
INPUT a, b$, c&
INPUT; "Same line"; w$
PRINT "<"; w$; ">"
LINE INPUT "Whole line: "; l$
PRINT n$; age%; h!; a; b$; c&
PRINT l$
