' A DATA item that is not a number, read into a numeric variable, is error 2
READ n
PRINT "n ="; n
DATA hello
