' An error inside a procedure goes to the main program's handler: the procedure's frame ends
' (a GOSUB inside it too), and RESUME NEXT goes on after the statement that called it
ON ERROR GOTO Handler
Show -1
PRINT "after the call"
y = Half(-8) + 100
PRINT "y ="; y
Deep
RETURN
Show 4
END

Handler:
PRINT "error"; ERR; "in line"; ERL
RESUME NEXT

SUB Show (n)
    PRINT "show"; n
300 r = SQR(n)
    PRINT "root"; r
END SUB

FUNCTION Half (x)
    Half = x / 2
400 Half = LOG(x)
END FUNCTION

SUB Deep
    GOSUB Inner
    PRINT "not reached"
    EXIT SUB
Inner:
500 ERROR 61
    RETURN
END SUB
