PRINT "nested"
a$ = LEFT$("a", -1)
