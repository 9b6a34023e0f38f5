' FOR loops that count (nothing but the loop assigns the variable) beside the same loops with
' a SWAP of the variable with itself in the body, which changes nothing but makes them run
' the general way: both give the same passes, the same value after the loop, and error 6 at
' NEXT's line where the counter past the limit does not fit the variable. Limits at the
' types' ends, fractional and of other types; steps down, by a variable, fractional; no pass;
' EXIT FOR; a zero step; a GOSUB in the body.
10 FOR i% = 32765 TO 32767: PRINT i%;: NEXT: PRINT "/"; i%
20 FOR i% = 32765 TO 32767: PRINT i%;: SWAP i%, i%: NEXT: PRINT "/"; i%
30 FOR l& = 2147483640 TO 2147483647 STEP 3: PRINT l& - 2147483600;: NEXT: PRINT "/"; l& - 2147483600
40 FOR l& = 2147483640 TO 2147483647 STEP 3: PRINT l& - 2147483600;: SWAP l&, l&: NEXT: PRINT "/"; l& - 2147483600
50 FOR i% = -32762 TO -32768 STEP -3: PRINT i%;: NEXT: PRINT "/"; i%
60 FOR i% = -32762 TO -32768 STEP -3: PRINT i%;: SWAP i%, i%: NEXT: PRINT "/"; i%
70 FOR i% = 1 TO 3.5: PRINT i%;: NEXT: PRINT "/"; i%;: FOR j% = -1 TO -2.5 STEP -1: PRINT j%;: NEXT: PRINT "/"; j%
80 FOR i% = 1 TO 3.5: PRINT i%;: SWAP i%, i%: NEXT: PRINT "/"; i%;: FOR j% = -1 TO -2.5 STEP -1: PRINT j%;: SWAP j%, j%: NEXT: PRINT "/"; j%
90 FOR l& = 1.5 TO 3.7#: PRINT l&;: NEXT: PRINT "/"; l&;: FOR i% = 2.5 TO 2.7: PRINT i%;: NEXT: PRINT "/"; i%
100 FOR l& = 1.5 TO 3.7#: PRINT l&;: SWAP l&, l&: NEXT: PRINT "/"; l&;: FOR i% = 2.5 TO 2.7: PRINT i%;: SWAP i%, i%: NEXT: PRINT "/"; i%
110 FOR i% = 5 TO 4: PRINT "never";: NEXT: PRINT i%;: FOR l& = 3 TO 1 STEP -1: PRINT l&;: NEXT: PRINT "/"; l&
120 FOR i% = 5 TO 4: PRINT "never";: SWAP i%, i%: NEXT: PRINT i%;: FOR l& = 3 TO 1 STEP -1: PRINT l&;: SWAP l&, l&: NEXT: PRINT "/"; l&
130 FOR i% = 1 TO 10: PRINT i%;
131 IF i% = 4 THEN EXIT FOR
132 NEXT: PRINT "/"; i%
140 FOR i% = 1 TO 10: PRINT i%;: SWAP i%, i%
141 IF i% = 4 THEN EXIT FOR
142 NEXT: PRINT "/"; i%
150 n% = 0: FOR i% = 7 TO 8 STEP 0: n% = n% + 1
151 IF n% = 5 THEN EXIT FOR
152 NEXT: PRINT i%; n%
160 n% = 0: FOR i% = 7 TO 8 STEP 0: n% = n% + 1: SWAP i%, i%
161 IF n% = 5 THEN EXIT FOR
162 NEXT: PRINT i%; n%
170 FOR s! = 16777212 TO 16777214: PRINT s! - 16777200;: NEXT: PRINT "/"; s! - 16777200;: FOR d# = -2 TO 2 STEP 2: PRINT d#;: NEXT: PRINT "/"; d#
180 FOR s! = 16777212 TO 16777214: PRINT s! - 16777200;: SWAP s!, s!: NEXT: PRINT "/"; s! - 16777200;: FOR d# = -2 TO 2 STEP 2: PRINT d#;: SWAP d#, d#: NEXT: PRINT "/"; d#
190 FOR s! = 3 TO .5 STEP -1: PRINT s!;: NEXT: PRINT "/"; s!;: FOR s! = 1 TO 2 STEP .5: PRINT s!;: NEXT: PRINT "/"; s!
200 FOR s! = 3 TO .5 STEP -1: PRINT s!;: SWAP s!, s!: NEXT: PRINT "/"; s!;: FOR s! = 1 TO 2 STEP .5: PRINT s!;: SWAP s!, s!: NEXT: PRINT "/"; s!
210 st& = 2: FOR i% = 1 TO 6 STEP st&: PRINT i%;: NEXT: PRINT "/"; i%;: FOR i% = 1 TO 3 STEP 1!: PRINT i%;: NEXT: PRINT "/"; i%;: FOR i% = 1 TO 2 STEP .5: PRINT i%;: NEXT: PRINT "/"; i%
220 FOR i% = 1 TO 6 STEP st&: PRINT i%;: SWAP i%, i%: NEXT: PRINT "/"; i%;: FOR i% = 1 TO 3 STEP 1!: PRINT i%;: SWAP i%, i%: NEXT: PRINT "/"; i%;: FOR i% = 1 TO 2 STEP .5: PRINT i%;: SWAP i%, i%: NEXT: PRINT "/"; i%
230 FOR m& = 1 TO 3: GOSUB 900: NEXT: PRINT "/"; m&; t%;
240 FOR n& = 1 TO 3: GOSUB 910: NEXT: PRINT "/"; n&; t%
250 END
900 t% = t% + m&: RETURN
910 t% = t% + n&: SWAP n&, n&: RETURN
