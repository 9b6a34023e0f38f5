// PRINT's items laid out in a file: the screen's rules over a column count with no cells.
#include "console/print_file.h"

namespace console {

PrintFile* print_file = nullptr;

namespace {

constexpr int32_t ZoneColumns = 14;
constexpr uint8_t LineEnd[2] = {13, 10};

// Resets the count to column 1 because the CR LF pair is written as the line end, not counted as
// text.
void line_end(PrintFile& f) {
    f.write(f.file, LineEnd, 2);
    f.column = 1;
}

void spaces(PrintFile& f, int32_t n) {
    static const uint8_t space = ' ';
    for (int32_t i = 0; i < n; ++i) file_print_bytes(f, &space, 1, false);
}

}  // namespace

// The width check runs before each byte, so a line filled exactly gets its line end only when
// another byte follows. With width 10, column is 11 after ten bytes, and the eleventh byte is
// preceded by CR LF.
void file_print_bytes(PrintFile& f, const uint8_t* bytes, int32_t length, bool newline) {
    for (int32_t i = 0; i < length; ++i) {
        if (f.width > 0 && f.column > f.width) line_end(f);
        f.write(f.file, bytes + i, 1);
        f.column = bytes[i] == 13 || bytes[i] == 10 ? 1 : f.column + 1;
    }
    if (newline) line_end(f);
}

void file_print_fit(PrintFile& f, int32_t length) {
    // Never breaks at column 1. With width 80, column 75 and length 10, 74 + 10 = 84 > 80 ends the
    // line.
    if (f.width > 0 && f.column > 1 && f.column - 1 + length > f.width) line_end(f);
}

void file_next_zone(PrintFile& f) {
    // Always moves at least one column: column 1 or 14 gives 15, and column 15 gives 29.
    const int32_t next = (f.column - 1) / ZoneColumns * ZoneColumns + ZoneColumns + 1;
    if (f.width > 0 && next > f.width) return line_end(f);
    spaces(f, next - f.column);
}

void file_spc(PrintFile& f, int32_t n) {
    if (n < 0) n = 0;
    if (f.width > 0 && n > f.width) n %= f.width;
    spaces(f, n);
}

void file_tab(PrintFile& f, int32_t column) {
    if (column < 1) column = 1;
    if (f.width > 0 && column > f.width) column = (column - 1) % f.width + 1;
    // Column 10 with TAB(5) writes CR LF, then 4 spaces to reach column 5.
    if (f.column > column) line_end(f);
    spaces(f, column - f.column);
}

}  // namespace console
