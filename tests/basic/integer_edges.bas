' INTEGER and LONG sums, differences, products, negations, \ and MOD at the edges of their
' ranges: the last result that fits, and the first that does not (error 6, nothing stored)
a% = 32767: b% = -32768: n% = -1: p% = 1
r% = a% - p% + p%: PRINT r%;
r% = b% + p% - p%: PRINT r%;
r% = a% + p%
r% = b% - p%
r% = b% + n%
r% = a% - n%
r% = b% * n%
r% = b% \ n%
r% = b% MOD n%: PRINT r%;
r% = -b%
x% = 256: y% = 128: r% = n% * x% * y%: PRINT r%;
r% = x% * y%
PRINT "r% ="; r%
c& = 2147483647: d& = -2147483648#: e& = 1: f& = -1
s& = c& - e& + e&: PRINT s&;
s& = d& + e& - e&: PRINT s&;
s& = c& + e&
s& = d& - e&
s& = d& + f&
s& = c& - f&
s& = d& * f&
s& = d& \ f&
s& = d& MOD f&: PRINT s&;
s& = -d&
g& = 65536: h& = 32768: s& = f& * g& * h&: PRINT s&
s& = g& * h&
PRINT "s& ="; s&
