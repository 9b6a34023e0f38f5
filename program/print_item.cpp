// One PRINT item: fitted, printed and freed.
#include "program/print_item.h"

#include "console/print.h"
#include "runtime/run_state.h"
#include "values/string_store.h"

namespace program {

bool print_item(values::BasicString* item) {
    const bool printing = runtime::run_state.error_code == 0;
    if (printing) {
        console::print_fit(item);
        console::print_string(item, 0);
    }
    values::string_free(item);
    return printing;
}

}  // namespace program
