10 ' Real statements raise their errors, and the handler sees each number and line
20 ON ERROR GOTO 1000
30 RETURN
40 READ a: READ a
50 PRINT LEFT$("x", -1)
60 i% = 40000
70 DIM d(2): d(3) = 1
80 DIM d(2)
90 READ s
100 PRINT #9, "x"
110 OPEN "missing.txt" FOR INPUT AS #1
120 OPEN "f.txt" FOR OUTPUT AS #1: INPUT #1, a
130 OPEN "f.txt" FOR OUTPUT AS #1
140 CLOSE #1: OPEN "f.txt" FOR INPUT AS #1: INPUT #1, a
150 PRINT USING "##"; "text"
160 RESUME
170 END
1000 PRINT ERR; ERL
1010 RESUME NEXT
2000 DATA 5, text
