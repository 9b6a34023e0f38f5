' Static types: each type prints in its own way; conversions round half to even
a% = 7: b& = 100000: c! = 1 / 3: d# = 1 / 3#
PRINT a%; b&; c!; d#
PRINT a% / 2; a% \ 2; a% MOD 2; -7 \ 2; -7 MOD 2
i% = 2.5: j% = 3.5: k% = -2.5: l& = 1.5
PRINT i%; j%; k%; l&
PRINT CINT(4.5); CLNG(-0.5); CSNG(1 / 3#); CDBL(1 / 3)
PRINT 7.5 \ 2; 10 MOD 2.5
PRINT 1E+10; 1D+16; 123456789; 12345678.9#
' a negative base with a fractional power is error 5: the rest of the PRINT is skipped
PRINT 2 ^ 10; 2 ^ -1; (-8) ^ (1 / 3) = 0
' powers round each step to their type: SINGLE, or DOUBLE for a DOUBLE operand
PRINT 3# ^ 20; 10 ^ -2; (-2) ^ 3; 0 ^ 0
PRINT 5 > 3; 5 < 3; "abc" < "abd"; "b" > "abc"; "" = ""
PRINT 12 AND 10; 12 OR 10; 12 XOR 10; NOT 0; 0 IMP 0; 5 EQV 5
PRINT INT(-2.5); FIX(-2.5); ABS(-3); SGN(-0.1); INT(7)
' intermediates stay extended until stored: 16777217 is no SINGLE, 1 is
a! = 16777216: b! = 1: c! = a! + b! - a!
PRINT c!; a! + b! - a!
