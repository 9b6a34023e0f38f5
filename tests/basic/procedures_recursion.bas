' Recursion: each call has its own locals and FOR loops, and 10,000 calls deep still work
DECLARE FUNCTION Fact& (n%)
PRINT Fact&(12)
PRINT Fib%(20)
PRINT Depth&(10000)
PRINT Perms%(5)
Hanoi 3, "A", "C", "B"
PRINT moves%
END

FUNCTION Fact& (n%)
    IF n% <= 1 THEN Fact& = 1 ELSE Fact& = n% * Fact&(n% - 1)
END FUNCTION

FUNCTION Fib% (n%)
    IF n% < 2 THEN
        Fib% = n%
    ELSE
        Fib% = Fib%(n% - 1) + Fib%(n% - 2)
    END IF
END FUNCTION

FUNCTION Depth& (n&)
    IF n& = 0 THEN EXIT FUNCTION
    Depth& = n& + Depth&(n& - 1)
END FUNCTION

FUNCTION Perms% (k%)
    IF k% <= 1 THEN Perms% = 1: EXIT FUNCTION
    FOR i% = 1 TO k%
        total% = total% + Perms%(k% - 1)
    NEXT
    Perms% = total%
END FUNCTION

SUB Hanoi (n%, from$, onto$, via$)
    SHARED moves%
    IF n% = 0 THEN EXIT SUB
    Hanoi n% - 1, from$, via$, onto$
    moves% = moves% + 1
    IF n% = 3 THEN PRINT from$; "->"; onto$
    Hanoi n% - 1, via$, onto$, from$
END SUB
