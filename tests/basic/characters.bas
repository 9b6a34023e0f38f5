' A UTF-8 program's strings show as the PC's characters; CHR-like codes through DATA too
PRINT "café ░▒▓ ─┼─ π≈3.14"
READ s$: PRINT s$
DATA "½ ¼ ♥"
