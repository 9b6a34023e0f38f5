' DEF FN in one line and in several: its parameters are its own, every other name the
' main program's
DEF FNsq (x) = x * x
x = 5
PRINT FNsq(3); x
scale = 10
DEF FNscaled (v) = v * scale
PRINT FNscaled(2)
scale = 3
PRINT FNscaled(2)
DEF FNtwice$ (s$) = s$ + s$
PRINT FNtwice$("ab")
DEF FNclamp% (n%)
    IF n% > 9 THEN FNclamp% = 9: EXIT DEF
    FNclamp% = n%
    calls = calls + 1
END DEF
PRINT FNclamp%(4); FNclamp%(40); calls
