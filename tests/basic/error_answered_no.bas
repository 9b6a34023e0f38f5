' No in the error dialog ends the program
DIM a(3)
PRINT "start"
a(4) = 1
PRINT "never"
