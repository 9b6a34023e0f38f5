// PRINT items of translated programs.
#include "program/print_items.h"

#include "program/print_item.h"
#include "runtime/run_state.h"
#include "values/number_text.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace program {

namespace {

// A relaxed load of the error code, as in routine.h.
bool error_pending() {
    return runtime::run_state.error_code.load(std::memory_order_relaxed) != 0;
}

// A number's text and the space PRINT puts after it.
void print_number_text(values::BasicString* text) {
    // The text and its space are joined first, then printed as one item through print_item_string.
    print_item_string(values::string_concat(text, values::string_from_literal(" ", 1)));
}

}  // namespace

// The item is copied into a fresh string, so print_item frees the copy and never `s` itself.
void print_item_string(values::BasicString* s) {
    if (error_pending()) return;
    values::BasicString* item = values::string_new(0, 0);
    values::string_assign(item, s);
    print_item(item);
}

// Each number is converted to text only when no error is pending, so an error leaves no text to
// print or free.
void print_item_integer(int16_t x) {
    if (!error_pending()) print_number_text(values::number_to_text_int16(x));
}
void print_item_long(int32_t x) {
    if (!error_pending()) print_number_text(values::number_to_text_int32(x));
}
void print_item_single(float x) {
    if (!error_pending()) print_number_text(values::number_to_text_single(x));
}
void print_item_double(double x) {
    if (!error_pending()) print_number_text(values::number_to_text_double(x));
}

}  // namespace program
