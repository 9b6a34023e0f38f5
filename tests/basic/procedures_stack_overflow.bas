' A runaway recursion ends in the critical error "Out of stack space", never in a crash
PRINT "before"
Down 1
PRINT "never"

SUB Down (n&)
    Down n& + 1
END SUB
