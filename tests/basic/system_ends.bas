' SYSTEM ends without END's prompt
PRINT "bye"
SYSTEM
PRINT "never"
