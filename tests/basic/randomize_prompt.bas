' RANDOMIZE without a seed asks for one; STOP ends the program as END does
RANDOMIZE
PRINT "seeded"
STOP
PRINT "never"
