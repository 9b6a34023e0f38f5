' CATALOG - a record collection kept in records.dat (in the folder it is started from):
' one fixed-size record per album, read and written in place with GET and PUT. A deleted
' album leaves a blank title, and the next one added takes its place.

DECLARE SUB ShowMenu ()
DECLARE SUB AddAlbum ()
DECLARE SUB ListAlbums ()
DECLARE SUB FindAlbums ()
DECLARE SUB DeleteAlbum ()
DECLARE SUB ShowAlbum (slot AS INTEGER)
DECLARE SUB GetAlbum (slot AS INTEGER)
DECLARE SUB PutAlbum (slot AS INTEGER)
DECLARE SUB Pause ()
DECLARE FUNCTION AskNumber% (prompt$)
DECLARE FUNCTION InUse% ()
DECLARE FUNCTION SlotCount% ()
DECLARE FUNCTION FreeSlot% ()
DECLARE FUNCTION AlbumCount% ()

DEFINT A-Z

TYPE Album
    title AS STRING * 24
    artist AS STRING * 20
    year AS INTEGER
END TYPE

CONST FileName = "records.dat", Choices = 5

DIM SHARED current AS Album
DIM SHARED menuItem$(1 TO Choices)
DIM SHARED ftitle$, fartist$, fyear$

FOR i = 1 TO Choices
    READ menuItem$(i)
NEXT
DATA "Add an album", "List the albums", "Find albums", "Delete an album", "Quit"

OPEN FileName FOR RANDOM AS #1 LEN = LEN(current)
FIELD #1, 24 AS ftitle$, 20 AS fartist$, 2 AS fyear$

DO
    CLS
    ShowMenu
    choice = AskNumber("Choice")
    CLS
    SELECT CASE choice
        CASE 1: AddAlbum
        CASE 2: ListAlbums
        CASE 3: FindAlbums
        CASE 4: DeleteAlbum
        CASE Choices: EXIT DO
        CASE ELSE: PRINT "Choose 1 to"; Choices
    END SELECT
    Pause
LOOP
PRINT AlbumCount; "albums are kept in "; FileName
CLOSE #1
END

SUB ShowMenu
    PRINT "RECORD CATALOG"
    PRINT
    FOR i = 1 TO Choices
        PRINT i; menuItem$(i)
    NEXT
    PRINT
END SUB

FUNCTION AskNumber (prompt$)
    PRINT prompt$;
    INPUT answer
    AskNumber = answer
END FUNCTION

SUB Pause
    PRINT
    LINE INPUT "Press Enter for the menu"; k$
END SUB

SUB AddAlbum
    PRINT "ADD AN ALBUM"
    LINE INPUT "Title: "; t$
    IF LTRIM$(t$) = "" THEN
        PRINT "Nothing added"
        EXIT SUB
    END IF
    LINE INPUT "Artist: "; a$
    year = AskNumber("Year")
    slot = FreeSlot      ' looks at every album through current: before it is filled
    current.title = t$
    current.artist = a$
    current.year = year
    PutAlbum slot
    PRINT "Kept as number"; slot
END SUB

SUB ListAlbums
    PRINT "ALL ALBUMS"
    FOR slot = 1 TO SlotCount
        GetAlbum slot
        IF InUse THEN ShowAlbum slot
    NEXT
    IF AlbumCount = 0 THEN PRINT "(none)"
END SUB

' Albums whose title or artist holds the text asked for, in capitals or not.
SUB FindAlbums
    PRINT "FIND ALBUMS"
    LINE INPUT "Part of a title or an artist: "; f$
    f$ = UCASE$(LTRIM$(RTRIM$(f$)))
    found = 0
    FOR slot = 1 TO SlotCount
        GetAlbum slot
        IF InUse AND f$ <> "" THEN
            IF INSTR(UCASE$(current.title + current.artist), f$) > 0 THEN
                ShowAlbum slot
                found = found + 1
            END IF
        END IF
    NEXT
    PRINT found; "found"
END SUB

SUB DeleteAlbum
    PRINT "DELETE AN ALBUM"
    slot = AskNumber("Number")
    IF slot >= 1 AND slot <= SlotCount THEN GetAlbum slot
    IF slot < 1 OR slot > SlotCount OR NOT InUse THEN
        PRINT "There is no album number"; slot
        EXIT SUB
    END IF
    PRINT "Deleted: "; RTRIM$(current.title)
    current.title = ""
    current.artist = ""
    current.year = 0
    PutAlbum slot
END SUB

SUB ShowAlbum (slot AS INTEGER)
    PRINT USING "###"; slot;
    PRINT " "; current.title; " "; current.artist; current.year
END SUB

SUB GetAlbum (slot AS INTEGER)
    GET #1, slot
    current.title = ftitle$
    current.artist = fartist$
    current.year = CVI(fyear$)
END SUB

SUB PutAlbum (slot AS INTEGER)
    LSET ftitle$ = current.title
    LSET fartist$ = current.artist
    LSET fyear$ = MKI$(current.year)
    PUT #1, slot
END SUB

FUNCTION InUse
    InUse = RTRIM$(current.title) <> ""
END FUNCTION

FUNCTION SlotCount
    SlotCount = LOF(1) \ LEN(current)
END FUNCTION

' The first slot a deleted album left, or the one after the last.
FUNCTION FreeSlot
    FOR slot = 1 TO SlotCount
        GetAlbum slot
        IF NOT InUse THEN
            FreeSlot = slot
            EXIT FUNCTION
        END IF
    NEXT
    FreeSlot = SlotCount + 1
END FUNCTION

FUNCTION AlbumCount
    n = 0
    FOR slot = 1 TO SlotCount
        GetAlbum slot
        IF InUse THEN n = n + 1
    NEXT
    AlbumCount = n
END FUNCTION
