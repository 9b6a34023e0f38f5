' An animation of the era: a ball bouncing over the ground on the 320 x 200 screen of 16
' colours, each frame drawn on page 1 while page 0 is shown and then copied over with PCOPY.
' 50000 frames as fast as they come, then SYSTEM. bench/animation_fps.cpp runs it in the window
' and draws the same frames in plain C++.
SCREEN 7, , 1, 0
x% = 40: y% = 40: dx% = 3: dy% = 2
FOR frame& = 1 TO 50000
  LINE (0, 0)-(319, 179), 0, BF
  LINE (0, 180)-(319, 199), 2, BF
  CIRCLE (x%, y%), 12, 14, , , 1
  PAINT (x%, y%), 4, 14
  PCOPY 1, 0
  x% = x% + dx%: IF x% < 13 OR x% > 306 THEN dx% = -dx%
  y% = y% + dy%: IF y% < 13 OR y% > 166 THEN dy% = -dy%
NEXT
SYSTEM
