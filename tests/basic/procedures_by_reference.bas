' Arguments: variables, elements and whole arrays by reference; expressions and (x) by value
DECLARE SUB Bump (n%)
DIM a%(3)
n% = 1
Bump n%
PRINT n%
Bump (n%)
PRINT n%
CALL Bump(n%)
PRINT n%
CALL Bump((n%))
PRINT n%
Bump n% + 0
PRINT n%
a%(2) = 5
Bump a%(2)
PRINT a%(2)
w$ = "hey"
Shout w$
PRINT w$
Shout (w$)
PRINT w$
Shout w$ + "?"
PRINT w$
DIM b%(1 TO 3)
Fill b%()
PRINT b%(1); b%(2); b%(3)
p = 1: q = 2
Exchange p, q
PRINT p; q
Exchange p, (q)
PRINT p; q
Show b%(), 9
PRINT "after"
END

SUB Bump (n%)
    n% = n% + 10
END SUB

SUB Shout (s$)
    s$ = UCASE$(s$) + "!"
END SUB

SUB Fill (t() AS INTEGER)
    FOR i = LBOUND(t) TO UBOUND(t)
        t(i) = i * 2
    NEXT
END SUB

SUB Exchange (x, y)
    t = x: x = y: y = t
END SUB

' An error inside a procedure is reported at its own line
SUB Show (t() AS INTEGER, i)
    PRINT "show"; t(i)
END SUB
