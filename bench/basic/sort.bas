' An insertion sort of 10000 SINGLE values from RND.
DIM a!(10000)
FOR i% = 1 TO 10000
  a!(i%) = RND * 1000
NEXT
FOR i% = 2 TO 10000
  v! = a!(i%)
  j% = i% - 1
  DO WHILE j% >= 1
    IF a!(j%) <= v! THEN EXIT DO
    a!(j% + 1) = a!(j%)
    j% = j% - 1
  LOOP
  a!(j% + 1) = v!
NEXT
PRINT a!(1); a!(5000); a!(10000)
SYSTEM
