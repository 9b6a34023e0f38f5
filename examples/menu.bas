' A menu driven by INKEY$: one key press chooses, no Enter needed.
' Move the bar with the arrow keys and press Enter, or press a number.

RANDOMIZE TIMER
DIM item$(4)
item$(1) = "Roll a die"
item$(2) = "Toss a coin"
item$(3) = "Show the time"
item$(4) = "Quit"
chosen% = 1

CLS
PRINT "MENU   (arrow keys and Enter, or 1 to 4)"
DO
  ' draw the menu, the chosen line in black on grey
  FOR i% = 1 TO 4
    IF i% = chosen% THEN COLOR 0, 7 ELSE COLOR 7, 0
    LOCATE 2 + i%, 3
    PRINT USING "# \            \"; i%; item$(i%)    ' \ \ pads the name to 14 letters
  NEXT
  COLOR 7, 0

  ' INKEY$ is "" until a key is pressed; arrow keys come as CHR$(0) and a code
  DO
    k$ = INKEY$
  LOOP WHILE k$ = ""

  picked% = 0
  SELECT CASE k$
    CASE CHR$(0) + "H"            ' arrow up
      IF chosen% > 1 THEN chosen% = chosen% - 1
    CASE CHR$(0) + "P"            ' arrow down
      IF chosen% < 4 THEN chosen% = chosen% + 1
    CASE CHR$(13)                 ' Enter
      picked% = chosen%
    CASE "1" TO "4"
      picked% = VAL(k$)
      chosen% = picked%
  END SELECT

  SELECT CASE picked%
    CASE 1: message$ = "You rolled a" + STR$(INT(RND * 6) + 1) + "."
    CASE 2: IF RND < .5 THEN message$ = "Heads!" ELSE message$ = "Tails!"
    CASE 3: message$ = "It is " + TIME$ + "."
    CASE 4: message$ = "Goodbye!"
  END SELECT
  ' the spaces rub out what a longer message left behind
  LOCATE 8, 3
  PRINT message$; SPACE$(30 - LEN(message$))
LOOP UNTIL picked% = 4
END
