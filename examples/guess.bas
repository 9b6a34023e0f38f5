' Guess the number: the computer thinks of a whole number from 1 to 100,
' you guess, and it tells you whether to go higher or lower.

RANDOMIZE TIMER                 ' a different number every time you play
secret% = INT(RND * 100) + 1    ' RND is from 0 up to (not including) 1
tries% = 0

PRINT "I am thinking of a number from 1 to 100."
DO
  INPUT "Your guess"; guess%
  IF guess% < 1 OR guess% > 100 THEN
    PRINT "Please guess from 1 to 100."
  ELSE
    tries% = tries% + 1
    IF guess% < secret% THEN
      PRINT "Higher!"
    ELSEIF guess% > secret% THEN
      PRINT "Lower!"
    END IF
  END IF
LOOP UNTIL guess% = secret%

PRINT "Right! It was"; secret%; "- guesses needed:"; tries%
END
