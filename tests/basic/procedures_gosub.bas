' A procedure's RETURN goes back only to a GOSUB of its own: with none, it is error 3 even
' while a GOSUB of the main program waits, and a GOSUB a procedure leaves unanswered (EXIT
' SUB) is forgotten, so the main program's RETURN still finds its own place
GOSUB first
PRINT "back in main"
END

first:
PRINT "first"
Stray
PRINT "after stray"
Leaves
PRINT "after leaves"
PRINT Twice(4)
RETURN

SUB Stray
    PRINT "stray"
    RETURN
    PRINT "went on"
END SUB

SUB Leaves
    GOSUB inner
    PRINT "not reached"
inner:
    PRINT "inner"
    EXIT SUB
END SUB

FUNCTION Twice (n)
    GOSUB twofold
    EXIT FUNCTION
twofold:
    Twice = n * 2
    RETURN
END FUNCTION
