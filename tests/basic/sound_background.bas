' MB: PLAY and SOUND return at once; PLAY(n) counts the tones and the gaps after them and
' falls as they play; the queue holds 32 tones; SOUND with duration 0 stops the music
PLAY "MB T120 L4 CDE"
n = PLAY(0)
PRINT "queued"; n >= 4 AND n <= 6
t = TIMER
DO WHILE PLAY(0) > 0
LOOP
PRINT "played"; TIMER - t >= .9
PLAY "ML T255 L64" + STRING$(40, "C")
PRINT "limit"; PLAY(0) <= 32
PLAY "L1 CDEFG"
SOUND 100, 0
PRINT "stopped"; PLAY(0)
PLAY "MF"
t = TIMER
SOUND 1000, 9.1
PRINT "foreground"; TIMER - t >= .4
PLAY "MB L1 CDEFG"
PRINT "music left"; PLAY(0)
