' The Mandelbrot set in SINGLE: iterations of 320 x 200 points, at most 300 each. One
' operation per statement, so that each result is rounded to SINGLE as a C++ float is.
total& = 0
FOR py% = 0 TO 199
  y0! = py% * .012
  y0! = y0! - 1.2
  FOR px% = 0 TO 319
    x0! = px% * .0109375
    x0! = x0! - 2.5
    x! = 0: y! = 0: it% = 0
    DO WHILE it% < 300
      x2! = x! * x!
      y2! = y! * y!
      m! = x2! + y2!
      IF m! > 4 THEN EXIT DO
      t! = x2! - y2!
      t! = t! + x0!
      y! = x! * y!
      y! = y! * 2
      y! = y! + y0!
      x! = t!
      it% = it% + 1
    LOOP
    total& = total& + it%
  NEXT
NEXT
PRINT total&
SYSTEM
