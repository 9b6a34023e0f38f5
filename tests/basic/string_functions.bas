' String functions and operators: LEFT$, RIGHT$, MID$, LTRIM$, RTRIM$, LEN, STR$, +, ordering
s$ = "Hello, world"
PRINT LEFT$(s$, 5); "|"; RIGHT$(s$, 5); "|"; MID$(s$, 8); "|"; MID$(s$, 8, 3); "|"
PRINT LEFT$(s$, 99); "|"; MID$(s$, 20); "|"; LEN(s$); LEN("")
PRINT "["; LTRIM$("  x  "); "]["; RTRIM$("  x  "); "]"
PRINT STR$(42); STR$(-1.5); STR$(1E+20); STR$(100000)
t$ = s$: t$ = t$ + "!" + t$
PRINT t$
PRINT "a" < "b"; "a" < "A"; "abc" = "abc"; "ab" < "abc"; "" < "a"
PRINT LEFT$("abc", -1)
PRINT "after"
PRINT MID$("abc", 0)
