// Procedure entry, arguments by value, string results and local arrays.
#include "program/procedures.h"

#include <pthread.h>

#include <cstring>

#include "runtime/errors.h"
#include "values/store.h"
#include "values/string_store.h"

namespace program {

namespace {

// Left for the critical error's box (a display connection of its own) and the run time's
// deepest calls below a procedure's statements.
constexpr uintptr_t StackReserveBytes = uintptr_t(1) << 20;

constexpr int32_t OutOfStackSpace = 256;

}  // namespace

uintptr_t stack_floor = 0;

void procedure_stack_init() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
    void* low = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attributes, &low, &size) == 0 && size > 2 * StackReserveBytes)
        stack_floor = reinterpret_cast<uintptr_t>(low) + StackReserveBytes;
    pthread_attr_destroy(&attributes);
}

void out_of_stack_space() {
    runtime::error_raise(OutOfStackSpace);
    __builtin_trap();  // not reached: a critical error ends the process
}

int32_t procedure_enter() {
    const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (here < stack_floor) out_of_stack_space();
    return values::temp_count();
}

StringCopy::StringCopy(values::BasicString* value) : copy_(values::string_new(0, 0)) {
    values::store_string(copy_, value);
}

StringCopy::~StringCopy() {
    values::string_free(copy_);
}

values::BasicString* string_result(values::BasicString* value) {
    values::BasicString* result = values::string_new(value->length, 1);
    if (value->length > 0) std::memcpy(result->text, value->text, size_t(value->length));
    return result;
}

void array_init(BasicArray& array, ElementKind kind, int32_t fixed_length, int32_t implicit_lower,
                int32_t implicit_dimensions, ArrayClass array_class,
                const values::RecordLayout* record) {
    array = BasicArray{};
    array.kind = kind;
    array.fixed_length = fixed_length;
    array.implicit_lower = implicit_lower;
    array.implicit_dimensions = implicit_dimensions;
    array.array_class = array_class;
    array.record = record;
}

void array_release(BasicArray& array) {
    array_free(&array);
}

}  // namespace program
