' Computes without touching the screen between the changes the test looks for: two seconds
' of arithmetic, then a line; two seconds more, then a line in another colour and a blinking
' word; then arithmetic again until the test closes the window.
PRINT "working"
t! = TIMER
DO
  x! = x! * .5 + 1
LOOP WHILE TIMER - t! < 2 AND TIMER >= t!
PRINT "two seconds later"
t! = TIMER
DO
  x! = x! * .5 + 1
LOOP WHILE TIMER - t! < 2 AND TIMER >= t!
COLOR 14: PRINT "four seconds later"
COLOR 23: PRINT "BLINKING": COLOR 7
DO
  x! = x! * .5 + 1
LOOP
