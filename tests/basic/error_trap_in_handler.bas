' An error inside the handler is not trapped again: its dialog shows, and "continue" goes on
' inside the handler
ON ERROR GOTO Handler
PRINT "start"
ERROR 53
PRINT "back"
END
Handler:
PRINT "handling"; ERR
x = LOG(0)
PRINT "the handler goes on"
RESUME NEXT
