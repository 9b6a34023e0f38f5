' An invoice laid out with PRINT USING: the format says where each digit goes,
' so the columns line up whatever the numbers are.

PRINT USING "INVOICE No. ####"; 1042
PRINT USING "For: &"; "Ada's Book Shop"     ' & prints the whole text
PRINT
PRINT "Item               Qty      Price      Amount"
PRINT STRING$(46, "-")

' one line of the invoice: \ \ is a text field as wide as itself (18 letters),
' # a digit, the comma groups the thousands and the point places the cents
layout$ = "\                \ ###  ##,###.##  ###,###.##"

total = 0
FOR i% = 1 TO 4
  READ item$, quantity%, price
  amount = quantity% * price
  total = total + amount
  PRINT USING layout$; item$; quantity%; price; amount
NEXT
PRINT STRING$(46, "-")

' $$ puts a dollar sign just before the first digit
tax = total * .2
PRINT USING "Subtotal                         $$###,###.##"; total
PRINT USING "VAT 20%                          $$###,###.##"; tax
PRINT USING "Total                            $$###,###.##"; total + tax
PRINT

' **$ fills the places in front with stars, so nobody can write a digit there
PRINT USING "Pay the sum of **$###,###.## within 30 days."; total + tax
END

' item, quantity, price each
DATA "Pencils", 24, 0.35
DATA "Exercise books", 10, 1.20
DATA "Ruler, 30 cm", 5, 0.99
DATA "Pocket calculator", 1, 12.50
