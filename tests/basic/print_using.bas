' PRINT USING: digits and rounding, signs, fill, dollars, thousands, exponents, %, strings,
' literals, the format used again, and a type mismatch
PRINT USING "##.##"; 3.14159
PRINT USING "###.##"; -12.345; 7
PRINT USING "+##.##  ##.##-"; 5; -5
PRINT USING "**#,###.##"; 1234.5
PRINT USING "$$###.##"; 42.1
PRINT USING "##.##^^^^"; 12345
PRINT USING "##"; 123
PRINT USING "! \  \ &"; "Alpha"; "Bravo"; "Charlie"
PRINT USING "Item _### costs $$#.##"; 7; 2.5
PRINT USING "##"; 1; 2; 3;
PRINT
PRINT USING "###"; "text"
PRINT "after"
