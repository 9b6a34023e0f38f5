' included by include.bas
PRINT "included"
n = 42
REM $INCLUDE: 'more.bi'
