' Errors in FOR loops that count, beside the same loops made to run the general way (a SWAP
' of the variable with itself), in a program with ON ERROR: RESUME NEXT goes on after the
' statement that failed in the body and the loop goes on; RESUME runs it again; the counter
' past 32767 raises error 6 at NEXT's line, and RESUME NEXT goes on after the loop. The
' handlers assign no counter, so only the loop assigns each: those loops count.
10 ON ERROR GOTO 900: DIM z%(2): z%(1) = 10: z%(2) = 20
20 FOR a% = 1 TO 4: PRINT z%(a% - 2);: NEXT: PRINT "/"; a%
30 FOR i% = 1 TO 4: PRINT z%(i% - 2);: SWAP i%, i%: NEXT: PRINT "/"; i%
40 ON ERROR GOTO 950
50 d% = -1: FOR b% = 1 TO 3: PRINT z%(d%);: d% = -1: NEXT: PRINT "/"; b%
60 d% = -1: FOR i% = 1 TO 3: PRINT z%(d%);: d% = -1: SWAP i%, i%: NEXT: PRINT "/"; i%
70 ON ERROR GOTO 900
80 FOR c% = 32766 TO 32767: PRINT c%;: NEXT: PRINT "/"; c%
90 FOR i% = 32766 TO 32767: PRINT i%;: SWAP i%, i%: NEXT: PRINT "/"; i%
100 END
900 PRINT "[E"; ERR; ERL; "]";: RESUME NEXT
950 d% = 2: RESUME
