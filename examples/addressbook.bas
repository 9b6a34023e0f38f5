' A small address book that keeps its entries in addresses.txt, in the folder the program
' is started from, between runs: each entry is a line that WRITE # writes and INPUT # reads.
f$ = "addresses.txt"
DIM names$(200), phones$(200)

' APPEND makes the file when it is not there yet, so the first run starts from an empty book.
OPEN f$ FOR APPEND AS #1
CLOSE #1
OPEN f$ FOR INPUT AS #1
DO WHILE NOT EOF(1) AND count < 200
  count = count + 1
  INPUT #1, names$(count), phones$(count)
LOOP
CLOSE #1

COLOR 14
PRINT "ADDRESS BOOK"
COLOR 7
IF count = 0 THEN PRINT "(empty)"
FOR i = 1 TO count
  PRINT USING "### "; i;
  PRINT names$(i); TAB(30); phones$(i)
NEXT
PRINT

DO WHILE count < 200
  LINE INPUT "Name (Enter alone to stop): "; n$
  IF n$ = "" THEN EXIT DO
  LINE INPUT "Phone: "; p$
  count = count + 1
  names$(count) = n$
  phones$(count) = p$
  ' Each entry goes to the file at once: nothing typed is lost if the window is closed.
  OPEN f$ FOR APPEND AS #1
  WRITE #1, n$, p$
  CLOSE #1
LOOP
PRINT count; "entries are kept in "; f$
END
