' GOSUB nests 65536 deep; one more is error 7 and the GOSUB does not jump
depth& = 0
depth.array(1) = 0
GOSUB deeper
PRINT "back at depth"; depth&
PRINT UBOUND(depth.array, 2)
END
deeper:
  depth& = depth& + 1
  IF depth& <= 65536 THEN GOSUB deeper
  depth& = depth& - 1
  RETURN
