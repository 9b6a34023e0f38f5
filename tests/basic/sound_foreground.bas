' PLAY, SOUND, BEEP and the bell wait for their notes in the foreground; TIMER sees it
t = TIMER
PLAY "T240 L16 CDEF"
SOUND 440, 4.55
BEEP
PRINT CHR$(7);
d = TIMER - t
PRINT "waited"; d >= .9
PRINT "queue"; PLAY(0)
