' SWAP of numbers, strings and elements; CONST; DEFINT and DEFSTR letter ranges
CONST limit = 3, greeting$ = "hi", big& = 100000
a = 1: b = 2: SWAP a, b: PRINT a; b
x$ = "left": y$ = "right": SWAP x$, y$: PRINT x$; " "; y$
DIM z(2): z(1) = 10: z(2) = 20: SWAP z(1), z(2): PRINT z(1); z(2)
PRINT limit; greeting$; big&
DEFINT I-K
i = 7.6: PRINT i; 7 / 2
DEFSTR S
s = "a string": PRINT s
DIM count AS LONG, code AS STRING * 4
count = 2.5: code = "ABCDEFG": PRINT count; "["; code; "]"
code = "Z": PRINT "["; code; "]"; LEN(code)
