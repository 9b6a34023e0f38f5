' PRINT: strings, numbers of each type, zones, separators and the trailing semicolon
PRINT "Hello"
PRINT 1; -2; 3.5
PRINT "A", "B", "C"
PRINT "x";
PRINT "y"
PRINT 1 / 3, 2# / 3
PRINT 3 ^ 20; 40000; -32768
PRINT
PRINT "after a blank line"
