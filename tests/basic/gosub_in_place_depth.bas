' At the depth limit a GOSUB is error 7 and does not go, also where the subroutine is short
' and runs straight to its RETURN
depth& = 0
GOSUB deeper
PRINT "calls"; calls&; "depth"; depth&
END
deeper:
  depth& = depth& + 1
  GOSUB leaf
  IF depth& < 65536 THEN GOSUB deeper
  depth& = depth& - 1
  RETURN
leaf:
  calls& = calls& + 1
  RETURN
