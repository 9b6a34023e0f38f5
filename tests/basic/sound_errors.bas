' Faulty PLAY strings and SOUND arguments raise 5 before anything plays
PLAY "MB O2"
PLAY "L8 C D Q"
PLAY "O7"
SOUND 36, 1
SOUND 440, -1
x = PLAY(256)
PRINT "queue"; PLAY(0)
PLAY ""
SOUND 440, 0
PRINT "done"
