// PRINT's file destination: while a PRINT #, PRINT # USING or WRITE # statement runs, the
// text PRINT's items make goes to a file instead of the dest image, laid out by the same
// rules (number texts, zones, SPC, TAB, the line end) over the file's own column.
#pragma once

#include <cstdint>

namespace console {

struct PrintFile {
    // Appends bytes to the file the statement writes (the file layer buffers them until
    // the statement's end).
    void (*write)(void* file, const uint8_t* bytes, int32_t length);
    void* file;
    int32_t column;  // 1-based column of the next byte in the current line
    int32_t width;   // a line end is inserted before a byte past this column; 0: never
};

// Set by the file layer for the length of one statement, program thread only; null while
// PRINT writes to the screen.
extern PrintFile* print_file;

// The file forms of print_string, print_fit, print_next_zone, SPC and TAB: a line end is the
// two bytes CR LF, a CR or LF written as text starts a new column count, a zone is 14
// columns.
void file_print_bytes(PrintFile& f, const uint8_t* bytes, int32_t length, bool newline);
void file_print_fit(PrintFile& f, int32_t length);
void file_next_zone(PrintFile& f);
void file_spc(PrintFile& f, int32_t n);
void file_tab(PrintFile& f, int32_t column);

}  // namespace console
