' Error 6: an INTEGER result that does not fit; the store is skipped and the program goes on
a% = 32767
a% = a% + 1
PRINT "a% is still"; a%
b& = 40000 * 2
PRINT b&
c% = 40000
PRINT "after the store"; c%
x! = 1E+38 * 10
PRINT "x!"; x!
