' Conditions that raise an error inside jumps and branches: after the dialog a jump is not
' taken, EXIT DO does not leave, a failed ELSEIF runs no later ELSEIF or ELSE (the last one
' too), a DO ... LOOP WHILE is left, a SELECT CASE runs no case and ON jumps nowhere
DIM a(2)
IF a(3) = 0 THEN GOTO skipped
PRINT "not jumped";
skipped:
DO
  k = k + 1
  IF a(k) > 0 THEN EXIT DO
  IF k = 3 THEN EXIT DO
LOOP
PRINT " k ="; k
IF k = 0 THEN
  PRINT "a"
ELSEIF a(5) THEN
  PRINT "b"
ELSEIF 1 THEN
  PRINT "c"
ELSE
  PRINT "d"
END IF
IF k = 0 THEN
  PRINT "e"
ELSEIF a(6) THEN
  PRINT "f"
END IF
IF k = 0 THEN
  PRINT "g"
ELSEIF k = 3 THEN
  PRINT "h"
ELSE
  PRINT "i"
END IF
DO: j = j + 1: LOOP WHILE a(j) = 0
PRINT "j ="; j
SELECT CASE a(7)
  CASE ELSE: PRINT "case"
END SELECT
ON a(8) + 1 GOTO skipped
WHILE a(m) = 0: m = m + 1: WEND
PRINT "end"; m
