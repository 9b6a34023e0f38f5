// What the SUBs and FUNCTIONs of translated programs need from the run time: the stack
// check on entry, arguments passed by value, a FUNCTION's string result, and arrays that
// are a procedure's locals.
#pragma once

#include <cstdint>

#include "program/basic_arrays.h"
#include "values/basic_string.h"

namespace program {

// Program thread only: below this address a procedure does not start (set by routine
// entry from the thread's stack, with room left for the critical error's box).
extern uintptr_t stack_floor;

// Routine entry: the floor of the calling thread's stack.
void procedure_stack_init();

// Critical error 256 "Out of stack space": its box, then the process ends.
[[noreturn]] void out_of_stack_space();

// Procedure entry: ends a runaway recursion before the stack does, and returns the
// temporary-string mark the procedure's statements release back to.
int32_t procedure_enter();

// An argument passed by value: a number computed for the call, held until the call's end.
template <typename T>
inline T& by_value(T&& value) {
    return value;
}

// A string passed by value: a copy of its own, freed when the call ends.
class StringCopy {
public:
    explicit StringCopy(values::BasicString* value);
    ~StringCopy();
    StringCopy(const StringCopy&) = delete;
    StringCopy& operator=(const StringCopy&) = delete;
    values::BasicString* get() { return copy_; }

private:
    values::BasicString* copy_;
};

// A FUNCTION's string result as a new temporary, which outlives the function's locals.
values::BasicString* string_result(values::BasicString* value);

// A procedure's local array, held in its record of locals: made on entry, its storage
// released on exit.
void array_init(BasicArray& array, ElementKind kind, int32_t fixed_length, int32_t implicit_lower,
                int32_t implicit_dimensions, ArrayClass array_class = StaticArray,
                const values::RecordLayout* record = nullptr);
void array_release(BasicArray& array);

}  // namespace program
