' The main program's number variables in loops that run through statement tests, stores
' and GOSUBs: an error in the middle of a loop stores nothing and the dialog's "continue"
' goes on with the value kept; CLEAR sets them to 0; a SUB changes a variable passed to it;
' FOR's counter past 2^30, past SINGLE's 2^24, counted down, from a fraction, and changed
' by the body.
10 FOR i% = 1 TO 5
20   x% = 10000 * i%
30   PRINT i%; x%;
40 NEXT
50 PRINT
60 k& = 0
70 k& = k& + 1: GOSUB 500
80 IF k& < 1000 THEN 70
90 PRINT "k&="; k&; "t#="; t#
100 y! = 2.5
110 PRINT "kept"; y!; x%
120 CLEAR
130 PRINT "cleared"; y!; x%; k&
140 y! = 1.5: Twice y!: Twice y!: PRINT "twice"; y!
150 FOR l& = 1073741822 TO 1073741830 STEP 3: PRINT l& - 1073741800;: NEXT: PRINT l& - 1073741800
160 FOR l& = 1073741820 TO 1073741823: PRINT l& - 1073741800;: NEXT: PRINT l& - 1073741800
170 FOR s! = 16777215 TO 16777220 STEP 2: PRINT s! - 16777200;: NEXT: PRINT s! - 16777200
180 FOR d% = 3 TO -3 STEP -2: PRINT d%;: NEXT: PRINT d%
190 FOR f = .5 TO 2: PRINT f;: NEXT: PRINT f
200 FOR c% = 1 TO 20: IF c% = 3 THEN c% = 17
210 PRINT c%;: NEXT: PRINT c%
220 END
500 t# = t# + k& / 4: RETURN
SUB Twice (v!)
    v! = v! * 2
END SUB
