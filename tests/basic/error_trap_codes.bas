' Every error ERROR n can raise reaches the handler with its number: each code of the run
' time's message table below 256 (11, division by zero, ends the program instead) and codes
' without a message
ON ERROR GOTO Handler
DO
    READ code%
    IF code% = 0 THEN EXIT DO
    ERROR code%
LOOP
PRINT "trapped"; count%
END

Handler:
IF ERR <> code% THEN PRINT "ERR"; ERR; "for"; code%
count% = count% + 1
RESUME NEXT

DATA 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 17, 18, 19, 20, 24, 25, 26, 27, 29, 30
DATA 33, 35, 37, 38, 40, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61, 62, 63, 64, 67, 68
DATA 69, 70, 71, 72, 73, 74, 75, 76, 15, 21, 100, 255, 0
