// DATE$ and TIME$ in the fixed forms of the PC's BASIC: month first, 24-hour clock.
#include "values/date_time.h"

#include <cstring>
#include <ctime>

#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "values/arithmetic.h"
#include "values/clock.h"
#include "values/string_store.h"

namespace values {

namespace {

constexpr uint32_t DayMs = 86400000;

// Two decimal digits of 0 to 99.
void two_digits(int32_t value, char* out) {
    out[0] = char('0' + value / 10 % 10);
    out[1] = char('0' + value % 10);
}

BasicString* text_of(const char* text, int32_t length) {
    BasicString* s = string_new(length, 1);
    std::memcpy(s->text, text, size_t(length));
    return s;
}

}  // namespace

uint32_t day_ms_now() {
    const runtime::RunState& rs = runtime::run_state;
    // Unsigned 32-bit arithmetic: the tick base is the low 32 bits of the process clock.
    const uint32_t ms = uint32_t(tick_clock_ms()) - uint32_t(rs.tick_base_ms.load()) +
                        uint32_t(rs.day_ms_at_start.load());
    return ms % DayMs;
}

void format_date(int32_t year, int32_t month, int32_t day, char* out) {
    two_digits(month, out);
    out[2] = '-';
    two_digits(day, out + 3);
    out[5] = '-';
    two_digits(year / 100, out + 6);
    two_digits(year % 100, out + 8);
}

void format_time_of_day(uint32_t day_ms, char* out) {
    const uint32_t s = day_ms / 1000;
    two_digits(int32_t(s / 3600), out);
    out[2] = ':';
    two_digits(int32_t(s / 60 % 60), out + 3);
    out[5] = ':';
    two_digits(int32_t(s % 60), out + 6);
}

BasicString* date_text() {
    if (error_is_pending()) return string_new(0, 1);
    const time_t now = time(nullptr);
    std::tm local{};
    // Without a local time (no time zone data) the date is the UTC one.
    if (localtime_r(&now, &local) == nullptr) gmtime_r(&now, &local);
    char text[10];
    format_date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, text);
    return text_of(text, 10);
}

BasicString* time_text() {
    if (error_is_pending()) return string_new(0, 1);
    char text[8];
    format_time_of_day(day_ms_now(), text);
    return text_of(text, 8);
}

}  // namespace values
