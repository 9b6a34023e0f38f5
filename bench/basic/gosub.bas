' A GOSUB loop: twenty million calls of a subroutine that counts.
FOR i& = 1 TO 20000000
  GOSUB Count
NEXT
PRINT n&
SYSTEM
Count:
n& = n& + 1
RETURN
