' INKEY$ reads the keys typed; COMMAND$ holds the arguments
PRINT "args: "; COMMAND$
n = 0
DO
  k$ = INKEY$
  IF k$ <> "" THEN PRINT k$;: n = n + 1
LOOP UNTIL n = 3
PRINT
PRINT "got"; n
