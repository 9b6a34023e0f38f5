' Procedures called 100,000 times with STRING * n locals, a local record with STRING * n
' fields and STRING * n parameters given copies: 60 MB if a call kept its characters
TYPE Entry
    title AS STRING * 100
    code AS INTEGER
END TYPE
FOR i& = 1 TO 100000
    Work i&
NEXT
PRINT "done"; i&
END

SUB Work (n&)
    DIM t AS STRING * 200
    DIM e AS Entry
    t = STR$(n&)
    e.title = t
    Pad (t)
END SUB

SUB Pad (s AS STRING * 300)
    s = s + "!"
END SUB
