// One item of a PRINT statement as translated programs print it: the item's own string is
// fitted on the line, printed and given back to the string store.
#pragma once

#include "values/basic_string.h"

namespace program {

// Prints `item` unless a run-time error is pending, and frees it in every case, here and
// only here: a string freed twice would sit twice on the store's free stack and later be
// handed out to two owners at once. Returns false when the item was skipped for a pending
// error, so the statement skips its remaining items too.
bool print_item(values::BasicString* item);

}  // namespace program
