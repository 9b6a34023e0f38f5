// DATE$ and TIME$: their fixed layouts, and TIME$ following the day clock as TIMER does.
#include "values/date_time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "tests/support/screen_startup.h"
#include "values/clock.h"
#include "values/random.h"

namespace {

// Copies exactly length bytes from text, so the result never depends on a terminator.
std::string text_of(const values::BasicString* s) {
    return std::string(reinterpret_cast<const char*>(s->text), size_t(s->length));
}

TEST(DateTime, Layouts) {
    struct DateCase {
        int32_t year, month, day;
        const char* text;
    };
    for (const DateCase& c :
         {DateCase{2024, 3, 7, "03-07-2024"}, DateCase{1999, 12, 31, "12-31-1999"},
          DateCase{2100, 1, 1, "01-01-2100"}}) {
        // Ten bytes hold exactly the "mm-dd-yyyy" text with no room for a terminator, hence
        // std::string(out, 10).
        char out[10];
        values::format_date(c.year, c.month, c.day, out);
        EXPECT_EQ(std::string(out, 10), c.text);
    }
    struct TimeCase {
        uint32_t ms;
        const char* text;
    };
    // 999 ms still shows 00:00:00, so seconds are truncated. 45296000 ms is 12×3600000 + 34×60000
    // + 56000.
    for (const TimeCase& c : {TimeCase{0, "00:00:00"}, TimeCase{999, "00:00:00"},
                              TimeCase{45296000, "12:34:56"}, TimeCase{86399999, "23:59:59"}}) {
        char out[8];
        values::format_time_of_day(c.ms, out);
        EXPECT_EQ(std::string(out, 8), c.text) << c.ms;
    }
}

// Read by the captureless lambda given to set_tick_source; being captureless, the lambda converts
// to a plain function pointer.
int64_t fake_now_ms = 0;

TEST(DateTime, TimeFollowsTheDayClockLikeTimer) {
    test_support::start_screen();
    runtime::run_state.tick_base_ms = 1000;
    runtime::run_state.day_ms_at_start = 86399000;  // 23:59:59 when the clock read 1000
    values::set_tick_source([] { return fake_now_ms; });
    // 1500 − 1000 is 500 ms after 23:59:59.000, so TIMER reads 86399.5 while TIME$ still shows
    // 23:59:59.
    fake_now_ms = 1500;
    EXPECT_EQ(text_of(values::time_text()), "23:59:59");
    EXPECT_FLOAT_EQ(float(values::timer_seconds(0, false)), 86399.5f);
    // 1000 ms after the start brings the day to 86400000 ms, which wraps to 0.
    fake_now_ms = 2000;  // past midnight: both start again from 0
    EXPECT_EQ(text_of(values::time_text()), "00:00:00");
    EXPECT_EQ(values::timer_seconds(0, false), 0.0);
    // Puts the default clock back so later tests do not read the fake one.
    values::set_tick_source(nullptr);
}

TEST(DateTime, DateIsTodaysLocalDate) {
    test_support::start_screen();
    // The C library's own formatting of the local date, month first, as DATE$ has it.
    auto today = [] {
        const time_t now = time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char out[16];
        return std::string(out, strftime(out, sizeof out, "%m-%d-%Y", &local));
    };
    // The date is read before and after date_text, so a midnight passing between the readings
    // still matches one of them.
    const std::string before = today();
    const std::string text = text_of(values::date_text());
    EXPECT_TRUE(text == before || text == today()) << text;  // midnight may pass meanwhile
}

TEST(DateTime, EmptyWhileAnErrorIsPending) {
    test_support::start_screen();
    // With error 5 pending, both functions return zero-length strings instead of the date and
    // time.
    runtime::error_raise(5);
    EXPECT_EQ(values::date_text()->length, 0);
    EXPECT_EQ(values::time_text()->length, 0);
}

}  // namespace
