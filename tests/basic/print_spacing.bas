' SPC, TAB, a comma at the end, items that do not fit, and a number at the line end
PRINT "a"; SPC(3); "b"; TAB(10); "c"; TAB(3); "d"
PRINT "x",
PRINT "y"
FOR i = 1 TO 20: PRINT "abcde";: NEXT
PRINT 12345
