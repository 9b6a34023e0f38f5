' KILL with patterns, NAME, MKDIR, CHDIR, RMDIR, FILES, ENVIRON and FREEFILE.
MKDIR "box"
CHDIR "box"
FOR i = 1 TO 3
  OPEN "n" + CHR$(48 + i) + ".txt" FOR OUTPUT AS #i
  PRINT #i, i
NEXT
PRINT FREEFILE
CLOSE
OPEN "keep.dat" FOR OUTPUT AS #1: CLOSE #1
FILES "*.txt"
NAME "n1.txt" AS "one.txt"
KILL "n?.txt"
FILES
CHDIR ".."
KILL "box\one.txt"
KILL "box/*.*"
RMDIR "box"
ENVIRON "BASIC_TEST_VALUE=forty two"
PRINT "["; ENVIRON$("BASIC_TEST_VALUE"); "]"
ENVIRON "BASIC_TEST_VALUE="
PRINT "["; ENVIRON$("BASIC_TEST_VALUE"); "]"; LEN(ENVIRON$(1)) > 0
SHELL "echo shell > from_shell.txt"
OPEN "from_shell.txt" FOR INPUT AS #1
LINE INPUT #1, a$
PRINT a$
CLOSE
