' Rugg/Feldman benchmark 1 (1977): an empty FOR loop; SINGLE counter, ten million passes.
FOR K = 1 TO 10000000
NEXT K
PRINT K
SYSTEM
