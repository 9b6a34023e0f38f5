' The metacommand $INCLUDE puts a file's lines in place of its line, the file found beside
' the file that names it; a run-time error there reports the line in that file
PRINT "main"
'$INCLUDE: 'include/greeting.bi'
PRINT "back"; n
