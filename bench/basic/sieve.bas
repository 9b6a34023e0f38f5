' The BYTE sieve (1981): the primes among the odd numbers 3 to 16383, a thousand times over,
' with INTEGER variables.
DEFINT A-Z
size = 8190
DIM flags(8191)
FOR iter = 1 TO 1000
  count = 0
  FOR i = 0 TO size
    flags(i) = 1
  NEXT i
  FOR i = 0 TO size
    IF flags(i) THEN
      prime = i + i + 3
      k = i + prime
      WHILE k <= size
        flags(k) = 0
        k = k + prime
      WEND
      count = count + 1
    END IF
  NEXT i
NEXT iter
PRINT count
SYSTEM
