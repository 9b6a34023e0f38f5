' With ON ERROR an error inside a subroutine goes to the handler, RESUME NEXT goes on inside
' the subroutine and its RETURN back after the GOSUB; a RETURN without GOSUB is trapped too
10 ON ERROR GOTO 900
20 GOSUB 500
30 PRINT "back"
40 RETURN
50 PRINT "end"
60 END
500 X% = 32767
510 X% = X% + 1
520 PRINT "x%"; X%
530 RETURN
900 PRINT "error"; ERR; "in line"; ERL
910 RESUME NEXT
