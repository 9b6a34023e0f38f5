' INPUT$ takes keys without echo, SLEEP waits its time, BEEP pauses; their errors
PRINT "Type 3 keys"
k$ = INPUT$(3)
PRINT "Got "; k$; LEN(INKEY$)
SLEEP 0.2
BEEP
PRINT "Slept"
SLEEP -1
x$ = INPUT$(0)
PRINT "Done"
