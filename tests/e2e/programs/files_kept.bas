' Writes to the file named on its command line, then waits for one key that says how to
' end: e END, s SYSTEM, n an error answered in its dialog, c a critical error, any other key
' falls off the end; or the test ends it from outside while it waits.
OPEN COMMAND$ FOR OUTPUT AS #1
PRINT #1, "first line"
PRINT #1, "second";
PRINT "written"
k$ = INPUT$(1)
IF k$ = "e" THEN END
IF k$ = "s" THEN SYSTEM
IF k$ = "n" THEN x = SQR(-1)
IF k$ = "c" THEN x = 1 \ 0
