' WHILE/WEND; DO with WHILE or UNTIL at either end; EXIT DO; a DO that never runs
i = 0
WHILE i < 3: PRINT i;: i = i + 1: WEND
PRINT
DO WHILE i > 0: PRINT i;: i = i - 1: LOOP
PRINT
DO UNTIL i = 3: i = i + 1: PRINT i;: LOOP
PRINT
DO: PRINT i;: i = i - 1: LOOP WHILE i > 0
PRINT
DO: i = i + 2: PRINT i;: LOOP UNTIL i >= 6
PRINT
DO
  i = i + 1
  IF i = 9 THEN EXIT DO
LOOP
PRINT "exit at"; i
DO WHILE i < 0: PRINT "never": LOOP
WHILE 0: PRINT "never": WEND
PRINT "end"
