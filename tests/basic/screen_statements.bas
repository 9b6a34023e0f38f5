' CLS, VIEW PRINT and SCREEN: rows outside the screen are error 5, mode 5 is error 5
PRINT "gone"
CLS
PRINT "top"
VIEW PRINT 3 TO 5
PRINT "in the window"
VIEW PRINT 0 TO 30
SCREEN 5
VIEW PRINT
PRINT "whole screen again"
SCREEN 0
