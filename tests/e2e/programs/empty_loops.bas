' Says which loop it runs (named on its command line), then spins in it: a loop whose body
' has no statement at all, no PRINT, nothing that waits. The test ends it from outside.
k$ = COMMAND$
PRINT "spinning "; k$
IF k$ = "do" THEN
  DO: LOOP
ELSEIF k$ = "while" THEN
  WHILE -1: WEND
ELSEIF k$ = "until" THEN
  DO: LOOP UNTIL 0
ELSEIF k$ = "for" THEN
  FOR i& = 1 TO 2 STEP 0: NEXT
END IF
spin: GOTO spin
