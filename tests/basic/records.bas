' Records: fields of every kind, a nested record, fixed-length string fields (padded and
' cut), LEN as the packed byte size, and record assignment copying every field.
TYPE Point
    x AS INTEGER
    y AS INTEGER
END TYPE
TYPE Pupil
    nam AS STRING * 6
    age AS INTEGER
    fee AS LONG
    grade AS SINGLE
    total AS DOUBLE
    home AS Point
END TYPE
DIM p AS Pupil, q AS Pupil, c AS Point
p.nam = "Ann"
p.age = 12
p.fee = 100000
p.grade = 2.5
p.total = 1234567.891#
p.home.x = 3: p.home.y = p.home.x * 2
PRINT "["; p.nam; "]"; p.age; p.fee; p.grade; p.total; p.home.x; p.home.y
PRINT LEN(p); LEN(c); LEN(p.nam)
q = p
p.nam = "Bartholomew"
p.home.x = 99
PRINT "["; q.nam; "]"; q.age; q.fee; q.grade; q.total; q.home.x; q.home.y
PRINT "["; p.nam; "]"; p.home.x
PRINT c.x; c.y
