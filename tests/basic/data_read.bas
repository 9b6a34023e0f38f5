' DATA and READ into each type; RESTORE to a label; out of DATA is error 4
READ a%, b&, c!, d#, e$, f$, g
PRINT a%; b&; c!; d#; e$; "|"; f$; "|"; g
RESTORE more
READ x$, y
PRINT x$; y
RESTORE
READ a%
PRINT a%
READ z$, z$, z$, z$, z$, z$, z$, z$
PRINT "after"; z$
READ q
PRINT "after the error"
DATA 12, 70000, 1.5, 2.5D3, "quoted, with comma",  unquoted text  , &HFF
more:
DATA second, -7
