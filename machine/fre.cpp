// FRE: what is left of the memory the program's values live in. The figures are the run
// time's own: nothing here is as small as a 64 KiB PC, so a program that checks for room
// before it goes on finds it.
#include <algorithm>

#include "machine/machine.h"
#include "program/procedures.h"
#include "program/program_alloc.h"
#include "values/arithmetic.h"
#include "values/string_store.h"

namespace machine {

namespace {

// The string segment between the texts growing up and the entries growing down.
int32_t string_space_left() {
    const uint32_t used = values::segment_used(), top = values::segment_top();
    return top > used ? int32_t(top - used) : 0;
}

}  // namespace

int32_t fre_number(double x) {
    if (values::error_is_pending()) return 0;
    if (x == -1) {
        const program::ProgramDataBlock& block = program::program_data;
        return int32_t(std::min<size_t>(size_t(block.end - block.next), INT32_MAX));
    }
    if (x == -2) {
        // The program thread's stack down to the floor a procedure may not pass.
        const char here = 0;
        const uintptr_t at = reinterpret_cast<uintptr_t>(&here);
        const uintptr_t floor = program::stack_floor;
        return floor != 0 && at > floor ? int32_t(std::min<uintptr_t>(at - floor, INT32_MAX)) : 0;
    }
    return string_space_left();
}

int32_t fre_string(values::BasicString* s) {
    (void)s;  // released with the statement's temporaries
    if (values::error_is_pending()) return 0;
    return string_space_left();
}

}  // namespace machine
