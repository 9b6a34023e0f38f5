// SPC and TAB.
#include "console/print_controls.h"

#include "console/print.h"
#include "console/print_file.h"
#include "console/private/text_cells.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "values/string_ops.h"

namespace console {

namespace {

bool error_pending() {
    return runtime::run_state.error_code.load(std::memory_order_relaxed) != 0;
}

// Each space goes through print_string with no newline, so it wraps, scrolls and clears a pending
// wrap just as printed text does.
void print_spaces(int32_t n) {
    for (int32_t i = 0; i < n; ++i) print_string(values::space_string, 0);
}

}  // namespace

void print_spc(int16_t n) {
    if (error_pending()) return;
    if (print_file != nullptr) return file_spc(*print_file, n);
    const screen::ImageRecord* d = screen::dest_image();
    if (d == nullptr) return;
    const int32_t width = last_column(*d);
    int32_t count = n < 0 ? 0 : n;
    // Only counts above the width are reduced: with 80 columns, SPC(85) prints 5 spaces, while
    // SPC(80) still prints 80.
    if (count > width) count %= width;
    print_spaces(count);
}

void print_tab(int16_t n) {
    if (error_pending()) return;
    if (print_file != nullptr) return file_tab(*print_file, n);
    const screen::ImageRecord* d = screen::dest_image();
    if (d == nullptr) return;
    const int32_t width = last_column(*d);
    int32_t column = n < 1 ? 1 : n;
    // With 80 columns, TAB(85) becomes (84 mod 80) + 1 = 5 and TAB(160) becomes 80.
    if (column > width) column = (column - 1) % width + 1;
    // A pending wrap means the next character goes to column 1 of the next line.
    if (d->wrap_pending || d->cursor_column > column) print_string(values::blank_string, 1);
    // After the line end the cursor is at column 1, so TAB(5) pads 4 spaces. A cursor already at
    // the column pads none.
    print_spaces(column - d->cursor_column);
}

}  // namespace console
