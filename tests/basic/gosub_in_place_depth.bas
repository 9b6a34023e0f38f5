' At the depth limit a GOSUB is error 7 and does not go, also where the subroutine is short
' and runs straight to its RETURN
depth& = 0
GOSUB deeper
PRINT "leaves"; leaves&; "depth"; depth&
END
deeper:
  depth& = depth& + 1
  GOSUB leaf
  IF depth& < 65536 THEN GOSUB deeper
  depth& = depth& - 1
  RETURN
leaf:
  leaves& = leaves& + 1
  RETURN
