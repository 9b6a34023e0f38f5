' RESUME in a program without ON ERROR is error 20 (RESUME without error)
PRINT "before"
RESUME NEXT
PRINT "after"
