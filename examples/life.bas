' LIFE - the game of life on a board whose edges wrap around.
' A cell with 3 live neighbours comes alive; a live one with 2 or 3 stays; the rest die.
' Choose a start (a glider, a blinker or a random soup from a seed), then how many
' generations to run; 0 ends the program.

DECLARE SUB ShowTitle ()
DECLARE SUB ClearBoard ()
DECLARE SUB PlaceCell (r AS INTEGER, c AS INTEGER)
DECLARE SUB PlacePattern (top AS INTEGER, left AS INTEGER)
DECLARE SUB RandomSoup (seed AS INTEGER)
DECLARE SUB StepGeneration ()
DECLARE SUB CopyNext ()
DECLARE SUB DrawBoard ()
DECLARE SUB ShowStats ()
DECLARE FUNCTION AskNumber% (prompt$)
DECLARE FUNCTION Neighbours% (r AS INTEGER, c AS INTEGER)
DECLARE FUNCTION Wrap% (v AS INTEGER, limit AS INTEGER)
DECLARE FUNCTION Fate% (alive AS INTEGER, n AS INTEGER)
DECLARE FUNCTION CountAlive% ()

DEFINT A-Z

TYPE Tally
    generation AS INTEGER
    population AS INTEGER
    births AS LONG
    deaths AS LONG
END TYPE

CONST Rows = 20, Cols = 40
CONST LiveCell = "*", DeadCell = "."

DIM SHARED board(1 TO Rows, 1 TO Cols), nextgen(1 TO Rows, 1 TO Cols)
DIM SHARED stats AS Tally

CLS
ShowTitle
ClearBoard
choice = AskNumber("Start: 1 glider, 2 blinker, 3 random soup")
SELECT CASE choice
    CASE 1
        RESTORE Glider
        PlacePattern 2, 2
    CASE 2
        RESTORE Blinker
        PlacePattern 10, 19
    CASE ELSE
        RandomSoup AskNumber("Seed for the soup")
END SELECT
stats.population = CountAlive
DrawBoard
ShowStats

DO
    gens = AskNumber("Generations to run (0 ends)")
    IF gens <= 0 THEN EXIT DO
    FOR g = 1 TO gens
        StepGeneration
    NEXT
    DrawBoard
    ShowStats
LOOP
LOCATE 23, 1
PRINT "The last generation was"; stats.generation; SPACE$(30)
END

' A pattern: the number of cells, then each cell's row and column from its corner.
Glider:
DATA 5, 0,1, 1,2, 2,0, 2,1, 2,2
Blinker:
DATA 3, 0,0, 0,1, 0,2

SUB ShowTitle
    LOCATE 1, 1
    PRINT "LIFE"; TAB(Cols + 3); LiveCell; " alive  "; DeadCell; " empty"
END SUB

FUNCTION AskNumber (prompt$)
    LOCATE 23, 1
    PRINT SPACE$(79);
    LOCATE 23, 1
    PRINT prompt$;
    INPUT answer
    AskNumber = answer
END FUNCTION

SUB ClearBoard
    FOR r = 1 TO Rows
        FOR c = 1 TO Cols
            board(r, c) = 0
        NEXT
    NEXT
    stats.generation = 0
    stats.births = 0
    stats.deaths = 0
END SUB

SUB PlaceCell (r AS INTEGER, c AS INTEGER)
    board(Wrap(r, Rows), Wrap(c, Cols)) = 1
END SUB

' The pattern of the DATA the main program RESTOREd to, with its corner at top, left.
SUB PlacePattern (top AS INTEGER, left AS INTEGER)
    READ count
    FOR i = 1 TO count
        READ dr, dc
        PlaceCell top + dr, left + dc
    NEXT
END SUB

SUB RandomSoup (seed AS INTEGER)
    RANDOMIZE seed
    FOR r = 1 TO Rows
        FOR c = 1 TO Cols
            IF RND < .3 THEN board(r, c) = 1
        NEXT
    NEXT
END SUB

' 1 past the last row or column is the first, 0 is the last.
FUNCTION Wrap (v AS INTEGER, limit AS INTEGER)
    Wrap = (v - 1 + limit) MOD limit + 1
END FUNCTION

FUNCTION Neighbours (r AS INTEGER, c AS INTEGER)
    n = 0
    FOR dr = -1 TO 1
        FOR dc = -1 TO 1
            IF dr <> 0 OR dc <> 0 THEN n = n + board(Wrap(r + dr, Rows), Wrap(c + dc, Cols))
        NEXT
    NEXT
    Neighbours = n
END FUNCTION

FUNCTION Fate (alive AS INTEGER, n AS INTEGER)
    IF n = 3 OR (alive = 1 AND n = 2) THEN Fate = 1 ELSE Fate = 0
END FUNCTION

SUB StepGeneration
    FOR r = 1 TO Rows
        FOR c = 1 TO Cols
            nextgen(r, c) = Fate(board(r, c), Neighbours(r, c))
            IF nextgen(r, c) > board(r, c) THEN stats.births = stats.births + 1
            IF nextgen(r, c) < board(r, c) THEN stats.deaths = stats.deaths + 1
        NEXT
    NEXT
    CopyNext
    stats.generation = stats.generation + 1
    stats.population = CountAlive
END SUB

SUB CopyNext
    FOR r = 1 TO Rows
        FOR c = 1 TO Cols
            board(r, c) = nextgen(r, c)
        NEXT
    NEXT
END SUB

FUNCTION CountAlive
    total = 0
    FOR r = 1 TO Rows
        FOR c = 1 TO Cols
            total = total + board(r, c)
        NEXT
    NEXT
    CountAlive = total
END FUNCTION

SUB DrawBoard
    FOR r = 1 TO Rows
        LOCATE r + 1, 1
        row$ = ""
        FOR c = 1 TO Cols
            IF board(r, c) THEN row$ = row$ + LiveCell ELSE row$ = row$ + DeadCell
        NEXT
        PRINT row$;
    NEXT
END SUB

SUB ShowStats
    LOCATE 22, 1
    PRINT USING "Generation ####   Population ####   Births ######   Deaths ######"; stats.generation; stats.population; stats.births; stats.deaths
END SUB
