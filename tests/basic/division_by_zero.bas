' Error 11 is critical: its box, then the program ends at once with exit code 0
PRINT "before"
PRINT 1 / 0
PRINT "never"
