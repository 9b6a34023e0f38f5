// The text-screen statements and functions besides PRINT and INPUT: CLS, LOCATE, COLOR,
// CSRLIN, POS and SCREEN(row, column). They work on the dest (the active page), SCREEN() on
// the source; they write cells and cursor fields through the same shared stores as PRINT, so
// frame production shows the change. Every one does nothing (a function returns 0) while a
// run-time error is pending, and checks all its arguments before it changes anything: an
// argument out of range raises 5 (Illegal function call) and leaves the screen as it was.
//
// Statements with optional arguments take a `present` bit set naming the arguments given,
// as SCREEN does; the values of the others are ignored.
#pragma once

#include <cstdint>

namespace console {

// CLS [area]: no area clears the text window and, on a text screen, the bottom row; 0 the
// whole screen; 1 the graphics view (the whole screen, as no VIEW rectangle exists); 2 the
// text window only. Cleared cells take the current background; the cursor goes to column 1
// of the window's top row. Any other area raises 5.
void cls(int32_t area, int32_t area_given);

// LOCATE [row] [, [column] [, [cursor] [, [start] [, stop]]]].
inline constexpr int32_t LocateRow = 1;
inline constexpr int32_t LocateColumn = 2;
inline constexpr int32_t LocateCursor = 4;
inline constexpr int32_t LocateStart = 8;
inline constexpr int32_t LocateStop = 16;
// The row must lie in the text window or be the screen's bottom row; the column in 1 to the
// width; cursor 0 hides and 1 shows the cursor; start and stop (0 to 31) are the scan lines
// of the cursor shape. A row or column ends a pending wrap; with neither, a pending wrap
// makes the cursor show at the start of the next row.
void locate(int32_t row, int32_t column, int32_t cursor, int32_t start, int32_t stop,
            int32_t present);

// COLOR [foreground] [, [background] [, border]].
inline constexpr int32_t ColorForeground = 1;
inline constexpr int32_t ColorBackground = 2;
inline constexpr int32_t ColorBorder = 4;
// Text screen: foreground 0 to 31 (16 to 31 blink), background 0 to 15 of which 8 to 15 give
// the colours of 0 to 7 (a text cell has three background bits; the fourth is the blink
// bit), border 0 to 15, accepted and not shown (the window has no border). Graphics screen:
// foreground and background are colours of the image's range (0 to its colour mask; any
// 32-bit value on a 32-bit image) and the border is ignored. Later PRINT and CLS use the new
// colours; cells on the screen keep theirs. SCREEN 1 takes COLOR [background] [, [palette]
// [, override]], each 0 to 255: the background (a text colour, taken modulo 16) becomes the
// colour of attribute 0, an even palette gives attributes 1 to 3 green, red and brown, an
// odd one cyan, magenta and white (the start), and an override replaces the palette; what
// the screen shows changes at once, the drawing colours do not.
void color(int32_t foreground, int32_t background, int32_t border, int32_t present);

// WIDTH columns [, rows] and WIDTH , rows.
inline constexpr int32_t WidthColumns = 1;
inline constexpr int32_t WidthRows = 2;
// Text screen: columns 40 or 80, rows 25, 43 or 50; the pages are built again in the new
// geometry (cleared, cursor home, colours reset) through SCREEN's geometry rules, and the
// window follows the new frame size. Columns alone keep 43 or 50 rows; rows alone keep 40
// columns. The geometry the screen has already changes nothing. Graphics screen: the classic
// pairs change mode (SCREEN 1 and 2, 7 and 8, 9 to 7 at 40 columns); the screen's own width
// changes nothing; rows must be 25. Anything else raises 5.
void width(int32_t columns, int32_t rows, int32_t present);

// CSRLIN and POS(0): the print row and column of the dest (POS's argument is not used).
int16_t print_row();
int16_t print_column();

// SCREEN(row, column [, attribute]): the character code of the cell, or with a non-zero
// `attribute` (0 to 255, else 5) its attribute byte. Rows as for LOCATE, columns 1 to the
// width. A graphics screen has no attributes (0); its character is recognised from the cell's
// pixels (those not in the background colour are ink) against the font's glyphs: a blank
// cell gives 32, a picture no character draws 0.
int16_t screen_cell(int32_t row, int32_t column, int32_t attribute);

}  // namespace console
