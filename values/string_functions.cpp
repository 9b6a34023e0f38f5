// LEFT$, RIGHT$ and MID$ with their argument checks, ASC, CHR$, INSTR, UCASE$, LCASE$,
// SPACE$, STRING$ and the MID$ statement.
#include "values/string_functions.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/errors.h"
#include "values/arithmetic.h"
#include "values/private/string_store_state.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace values {

namespace {

// Implements BASIC's string functions over BasicString temporaries and characters read in place,
// raising error 5 for bad arguments. Most entries return early with 0 or an empty temporary while
// an error is pending. Functions making a string allocate through string_new and free a temporary
// operand once its characters are read. LEFT$, RIGHT$ and MID$ hand the slicing to string_ops
// after substring_arguments_valid. SPACE$ and both STRING$ forms converge on string_repeat_code,
// which checks the length before allocating.
constexpr int32_t IllegalFunctionCall = 5;

// A new empty temporary, the result after an error is pending or has just been raised.
BasicString* empty_result() {
    return string_new(0, 1);
}

std::string_view chars(StringView s) {
    return {reinterpret_cast<const char*>(s.text), size_t(s.length)};
}

// `count` copies of one character as a new temporary.
BasicString* repeated(int32_t count, uint8_t character) {
    BasicString* r = string_new(count, 1);
    if (count > 0) std::memset(r->text, character, size_t(count));
    return r;
}

// UCASE$ and LCASE$: changes letters between `from` and `from` + 25 by `shift`, in place when
// the operand allows it, otherwise into a copy (consuming a temporary operand).
BasicString* change_case(BasicString* s, uint8_t from, int shift) {
    if (error_is_pending()) return empty_result();
    // from + 25 is computed as int, so 'a' + 25 is 'z' with no byte wrap.
    auto changes = [&](uint8_t c) { return c >= from && c <= from + 25; };
    // With no letter to change, s is returned as it came, temporary or not, and nothing is
    // allocated.
    if (std::none_of(s->text, s->text + s->length, changes)) return s;
    BasicString* r = s;
    // Otherwise a new temporary receives the characters; a temporary s is freed after the copy,
    // since the result takes its place.
    if (!modifiable_in_place(s)) {
        r = string_new(s->length, 1);
        std::memcpy(r->text, s->text, size_t(s->length));  // after string_new: s may have moved
        if (s->temporary) string_free(s);
    }
    for (int32_t i = 0; i < r->length; ++i)
        if (changes(r->text[i])) r->text[i] = uint8_t(r->text[i] + shift);
    return r;
}

}  // namespace

void substring_arguments_refused() {
    runtime::error_raise(IllegalFunctionCall);
}

// When substring_arguments_valid rejects the count, s comes back as it stands.
BasicString* left_function(BasicString* s, int32_t count) {
    return substring_arguments_valid(count >= 0) ? string_left(s, count) : s;
}

BasicString* right_function(BasicString* s, int32_t count) {
    return substring_arguments_valid(count >= 0) ? string_right(s, count) : s;
}

BasicString* mid_function(BasicString* s, int32_t start, int32_t count, int32_t count_given) {
    // count is checked only when given: MID$(s, 0) fails, while MID$(s, 3, 0) passes.
    const bool valid = start >= 1 && (!count_given || count >= 0);
    return substring_arguments_valid(valid) ? string_mid(s, start, count, count_given) : s;
}

int16_t string_asc(StringView s) {
    if (error_is_pending()) return 0;
    if (s.length == 0) {
        runtime::error_raise(5);
        return 0;
    }
    // text is unsigned bytes, so codes 128 to 255 come back positive in the int16_t.
    return s.text[0];
}

BasicString* string_chr(int32_t code) {
    if (error_is_pending()) return empty_result();
    if (code < 0 || code > 255) {
        runtime::error_raise(5);
        return empty_result();
    }
    return repeated(1, uint8_t(code));
}

int32_t string_instr(int32_t start, StringView haystack, StringView needle) {
    if (error_is_pending()) return 0;
    if (start < 1) {
        runtime::error_raise(5);
        return 0;
    }
    // A start past the end returns 0 before searching, which also settles an empty needle:
    // INSTR(4, "abc", "") is 0, INSTR(3, "abc", "") is 3.
    if (start > haystack.length) return 0;
    // find works from 0: INSTR(3, "abcabc", "bc") searches from index 2, finds 4 and returns 5.
    const size_t at = chars(haystack).find(chars(needle), size_t(start - 1));
    return at == std::string_view::npos ? 0 : int32_t(at + 1);
}

BasicString* string_ucase(BasicString* s) {
    // The shift is an int, here -32, added to each lower-case letter.
    return change_case(s, 'a', 'A' - 'a');
}

BasicString* string_lcase(BasicString* s) {
    return change_case(s, 'A', 'a' - 'A');
}

BasicString* string_space(int32_t count) {
    return string_repeat_code(count, ' ');
}

BasicString* string_repeat_code(int32_t count, int32_t code) {
    if (error_is_pending()) return empty_result();
    if (count < 0 || code < 0 || code > 255) {
        runtime::error_raise(IllegalFunctionCall);
        return empty_result();
    }
    // Checked before allocating, so an oversized count never reaches string_new.
    if (!string_length_allowed(count)) return empty_result();
    return repeated(count, uint8_t(code));
}

BasicString* string_repeat_text(int32_t count, BasicString* text) {
    if (error_is_pending()) return empty_result();
    if (text->length == 0) {
        runtime::error_raise(5);
        return empty_result();
    }
    // The first character is read before a temporary text is freed; the text is consumed even when
    // the count is then refused.
    const uint8_t first = text->text[0];
    if (text->temporary) string_free(text);
    return string_repeat_code(count, first);
}

void string_mid_assign(BasicString* target, int32_t start, int32_t count, int32_t count_given,
                       BasicString* source) {
    if (error_is_pending()) return;
    // Lets MID$(a$, start, 0) = ... with start past the end pass and write nothing.
    const bool nothing_asked = count_given && count == 0;
    if (start < 1 || (count_given && count < 0) || (start > target->length && !nothing_asked)) {
        runtime::error_raise(5);
        return;
    }
    // In 64 bits so a start near the int32 maximum cannot overflow; a target of length 5, start 4
    // and source "xyz" write min(3, 2) = 2 characters.
    int64_t n = std::min<int64_t>(source->length, int64_t(target->length) - start + 1);
    if (count_given) n = std::min<int64_t>(n, count);
    // memmove: MID$(a$, 2) = a$ overlaps itself.
    if (n > 0) std::memmove(target->text + start - 1, source->text, size_t(n));
    // Only the source is freed, after the move; the target is never freed here.
    if (source->temporary) string_free(source);
}

}  // namespace values
