' Locals are new on every call, STATIC keeps them, SHARED and DIM SHARED reach the main
' program, CONST and the DEF letters hold in procedures, GOSUB stays inside its SUB
DEFINT A-Z
CONST Limit = 3
DIM SHARED hits
COMMON SHARED title$
count = 100
title$ = "scores"
FOR k = 1 TO Limit
    Tally
NEXT
PRINT count; hits
CALL Remember: Remember
CALL Forget: Forget
CALL Both: Both
PRINT Half!(7)
Steps 3
PRINT "back"
END

SUB Tally
    CONST one = 1
    count = count + one
    hits = hits + count
END SUB

SUB Remember STATIC
    times = times + 1
    PRINT "remember"; times; title$
END SUB

SUB Forget
    times = times + 1
    PRINT "forget"; times; Limit
END SUB

SUB Both
    STATIC kept
    SHARED count
    fresh = fresh + 1
    kept = kept + 1
    count = count + 1
    PRINT fresh; kept; count
END SUB

FUNCTION Half! (n)
    Half! = n / 2
END FUNCTION

SUB Steps (n)
    GOSUB twice
    PRINT "steps"; n
    IF n > 5 THEN EXIT SUB
    PRINT "not left"
twice:
    n = n * 2
    RETURN
END SUB
