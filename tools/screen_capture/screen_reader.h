// The screen reader: decodes a picture of the text screen back into character cells with the
// run time's own glyph tables and 16 text colours, exactly per cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen_capture/window_capture.h"

namespace screen_capture {

struct ScreenCell {
    uint8_t character = 0;
    // Foreground in bits 0-3, background in bits 4-6. The blink bit cannot be seen in one
    // picture and is never set.
    uint8_t attribute = 0;
    // False when no glyph in two text colours gives the cell's pixels (a cursor over it,
    // a picture that is not a text screen).
    bool decoded = false;
    // A cell of one colour is a blank (its colour is the background) unless that colour is a
    // bright one, which only a foreground can be (then a full block): the other half of the
    // attribute is unknown.
    bool foreground_known = false;
    bool background_known = false;
};

struct ScreenText {
    int columns = 0;
    int rows = 0;
    int cell_width = 0;
    int cell_height = 0;
    std::vector<ScreenCell> cells;  // row by row

    const ScreenCell& at(int column, int row) const {
        return cells[size_t(row) * columns + column];
    }
    // The row's characters (code page 437 bytes); '?' for cells that could not be decoded.
    std::string row_text(int row) const;
};

// Decodes a picture of columns x rows cells. The cell size follows from the picture's size:
// 8 or 16 pixels across (16: every glyph pixel twice), 8, 14 or 16 down. False with a reason
// when the size fits no built-in font.
bool read_cells(const Capture& picture, ScreenText& out, std::string& error, int columns = 80,
                int rows = 25);

// Reads a binary PPM (P6) picture, as `import`/`xwd | convert` write them.
bool load_ppm(const std::string& path, Capture& out, std::string& error);

}  // namespace screen_capture
