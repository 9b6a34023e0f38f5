// SPC and TAB between the items of a PRINT statement. Nothing is printed while a run-time
// error is pending.
#pragma once

#include <cstdint>

namespace console {

// SPC(n): n spaces; n below 0 counts as 0 and n beyond the line width is taken modulo the
// width.
void print_spc(int16_t n);
// TAB(n): spaces up to column n, on the next line when the cursor is already past it; n
// below 1 counts as 1 and n beyond the line width is taken modulo the width.
void print_tab(int16_t n);

}  // namespace console
