' SELECT CASE: values, lists, TO ranges, IS comparisons, CASE ELSE, strings
FOR n = 0 TO 7
  SELECT CASE n
    CASE 0
      PRINT "zero";
    CASE 1, 3
      PRINT "one or three";
    CASE 4 TO 5
      PRINT "four to five";
    CASE IS >= 7
      PRINT "seven or more";
    CASE ELSE
      PRINT "else";
  END SELECT
  PRINT n
NEXT
FOR k = 1 TO 3
  READ w$
  SELECT CASE w$
    CASE "apple": PRINT "fruit"
    CASE "a" TO "m": PRINT "early"
    CASE ELSE: PRINT "late"
  END SELECT
NEXT
SELECT CASE 5: CASE 1: PRINT "no": END SELECT
PRINT "done"
DATA apple, cherry, zebra
