// String operations: assignment and its take-over, in-place growth, concatenation,
// equality, the substring functions and INKEY$.
#include <time.h>

#include <chrono>
#include <functional>

#include "runtime/low_memory.h"
#include "string_test_support.h"

namespace {

using namespace string_test;
using values::BasicString;

using StringAssign = StringStoreTest;

TEST_F(StringAssign, ATemporaryConcatenationIsTakenOverWithoutCopying) {
    BasicString* var = permanent("old");
    const int32_t old_index = var->area_index;
    const int32_t mark = values::temp_count();
    BasicString* joined =
        values::string_concat(temporary("ab"), values::string_from_literal("cd", 2));
    uint8_t* joined_text = joined->text;
    const int32_t joined_slot = joined->temp_slot;
    values::string_assign(var, joined);
    EXPECT_EQ(var->text, joined_text);
    EXPECT_EQ(text_of(var), "abcd");
    EXPECT_EQ(values::string_store.temps.entries[joined_slot], values::DeadEntry);
    EXPECT_EQ(values::string_store.heap_list.entries[old_index], values::DeadEntry);  // a hole
    EXPECT_EQ(values::string_store.heap_list.entries[var->area_index], var);
    values::string_release_temps(mark, 0);
    EXPECT_EQ(text_of(var), "abcd");
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringAssign, ALiteralIsCopiedAndItsDescriptorFreedAtOnce) {
    BasicString* var = values::string_new(0, 0);
    const int32_t mark = values::temp_count();
    static const char hello[] = "hello";
    values::string_assign(var, values::string_from_literal(hello, 5));
    EXPECT_EQ(text_of(var), "hello");
    EXPECT_NE(var->text, reinterpret_cast<const uint8_t*>(hello));
    EXPECT_EQ(values::temp_count(), mark);
}

TEST_F(StringAssign, FixedLengthTargetsAreCutOrPaddedWithSpaces) {
    uint8_t storage[4];
    BasicString* fixed = values::string_over_buffer(storage, 4, 0);
    values::string_assign(fixed, values::string_from_literal("0123456789", 10));
    EXPECT_EQ(text_of(fixed), "0123");
    values::string_assign(fixed, values::string_from_literal("ab", 2));
    EXPECT_EQ(text_of(fixed), "ab  ");
    EXPECT_EQ(fixed->length, 4);
}

TEST_F(StringAssign, TheLastHeapStringGrowsInPlace) {
    BasicString* var = permanent("abc");
    uint8_t* text = var->text;
    values::string_assign(var, values::string_from_literal("a much longer value than before", 31));
    EXPECT_EQ(values::heap_used(), 31u);  // grown in place: no slack left
    static const std::string long_text(500, 'z');
    values::string_assign(var, values::string_from_literal(long_text.data(), 500));
    EXPECT_EQ(var->text, text);
    EXPECT_EQ(text_of(var), long_text);
    EXPECT_EQ(values::heap_used(), 500u);
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringAssign, ANeighbourFortyBytesAwayBoundsInPlaceGrowth) {
    BasicString* var = permanent("12345678");  // 8 characters + 32 slack: neighbour at +40
    BasicString* neighbour = permanent("n");
    ASSERT_EQ(neighbour->text, var->text + 40);
    uint8_t* text = var->text;
    values::string_assign(
        var, values::string_from_literal("0123456789012345678901234567890123456789", 40));
    EXPECT_EQ(var->text, text);
    const size_t top = values::heap_used();
    values::string_assign(
        var, values::string_from_literal("01234567890123456789012345678901234567890", 41));
    EXPECT_EQ(offset_in_heap(var), top);
    EXPECT_EQ(text_of(var), "01234567890123456789012345678901234567890");
    EXPECT_EQ(text_of(neighbour), "n");
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringAssign, ASegmentTemporaryIsCopiedIntoAHeapVariableAndFreed) {
    BasicString* var = permanent("ab");
    const int32_t mark = values::temp_count();
    BasicString* source = values::string_new_in_segment(3, 1);
    std::memcpy(source->text, "xyz", 3);
    values::string_assign(var, source);
    EXPECT_FALSE(var->in_segment);
    EXPECT_EQ(text_of(var), "xyz");
    EXPECT_EQ(values::temp_count(), mark);
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringAssign, SegmentStringsGrowAndKeepTheirEntryCurrent) {
    BasicString* var = values::string_new_in_segment(2, 0);
    std::memcpy(var->text, "hi", 2);
    values::string_new_in_segment(5, 0);  // a neighbour right after var
    values::string_assign(var, values::string_from_literal("hello there", 11));
    EXPECT_EQ(text_of(var), "hello there");
    const uint8_t* segment = runtime::low_memory() + runtime::StringSegmentBase;
    EXPECT_EQ(var->segment_entry[0], 11);
    EXPECT_EQ(var->segment_entry[2] | var->segment_entry[3] << 8, var->text - segment);
}

// A null literal has no text at all; copying "nothing" from it is undefined behaviour, which
// the UndefinedBehaviorSanitizer build stops on.
TEST_F(StringAssign, ANullLiteralEmptiesEveryKindOfTarget) {
    BasicString* var = permanent("abc");
    uint8_t storage[3] = {'x', 'y', 'z'};
    BasicString* fixed = values::string_over_buffer(storage, 3, 0);
    BasicString* segment_var = values::string_new_in_segment(2, 0);
    const int32_t mark = values::temp_count();
    values::string_assign(var, values::string_from_terminated_literal(nullptr));
    values::string_assign(fixed, values::string_from_terminated_literal(nullptr));
    values::string_assign(segment_var, values::string_from_terminated_literal(nullptr));
    EXPECT_EQ(text_of(var), "");
    EXPECT_EQ(text_of(fixed), "   ");
    EXPECT_EQ(segment_var->length, 0);
    EXPECT_EQ(segment_var->segment_entry[0] | segment_var->segment_entry[1] << 8, 0);
    EXPECT_EQ(values::temp_count(), mark);
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringAssign, AssigningAStringToItselfKeepsIt) {
    BasicString* t = temporary("same");
    values::string_assign(t, t);
    EXPECT_EQ(text_of(t), "same");
    EXPECT_TRUE(store_consistent());
}

using StringConcat = StringStoreTest;

TEST_F(StringConcat, AnEmptyOperandReturnsTheOtherAndFreesNothing) {
    const int32_t mark = values::temp_count();
    BasicString* empty = values::string_from_literal("", 0);
    BasicString* t = temporary("x");
    EXPECT_EQ(values::string_concat(empty, t), t);
    EXPECT_EQ(values::string_store.temps.entries[empty->temp_slot],
              empty);  // until the statement ends
    EXPECT_EQ(values::temp_count(), mark + 2);
}

TEST_F(StringConcat, JoinsAndConsumesTemporariesButNotPermanents) {
    BasicString* label = permanent("10:");
    const int32_t mark = values::temp_count();
    BasicString* r = values::string_concat(label, temporary(" 5"));
    EXPECT_EQ(text_of(r), "10: 5");
    EXPECT_EQ(text_of(label), "10:");
    EXPECT_EQ(values::temp_count(), mark + 2);  // the freed operand's slot lies below r's
    EXPECT_TRUE(r->temporary);
    values::string_release_temps(mark, 0);
    EXPECT_EQ(values::temp_count(), mark);
    EXPECT_TRUE(store_consistent());
}

TEST(StringEquality, ComparesLengthAndEveryByte) {
    auto make = [](const char* text) {
        values::BasicString s{};
        s.text = reinterpret_cast<uint8_t*>(const_cast<char*>(text));
        s.length = int32_t(std::strlen(text));
        return s;
    };
    struct Case {
        const char *a, *b;
        int32_t equal;
    } cases[] = {
        {"", "", -1}, {"A", "a", 0}, {"abc", "abc", -1}, {"abc", "abcd", 0}, {"abd", "abc", 0}};
    for (const Case& c : cases) {
        values::BasicString a = make(c.a), b = make(c.b);
        EXPECT_EQ(values::string_equal(&a, &b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(values::string_not_equal(&a, &b), ~c.equal) << c.a << " " << c.b;
    }
}

using Substrings = StringStoreTest;

TEST_F(Substrings, ClampingOfMidRightAndLeft) {
    struct Case {
        const char* name;
        std::function<BasicString*(BasicString*)> apply;
        std::string expected;
    } cases[] = {
        {"MID$(s, 0, 3)", [](BasicString* s) { return values::string_mid(s, 0, 3, 1); }, "ab"},
        {"MID$(s, 4)", [](BasicString* s) { return values::string_mid(s, 4, 0, 0); }, "de"},
        {"MID$(s, 6, 1)", [](BasicString* s) { return values::string_mid(s, 6, 1, 1); }, ""},
        {"MID$(s, 2, 99)", [](BasicString* s) { return values::string_mid(s, 2, 99, 1); }, "bcde"},
        {"MID$(s, -5, 7)", [](BasicString* s) { return values::string_mid(s, -5, 7, 1); }, "a"},
        {"MID$(s, 2, 0x7fffffff)",
         [](BasicString* s) { return values::string_mid(s, 2, 0x7fffffff, 1); }, "bcde"},
        {"LEFT$(s, -1)", [](BasicString* s) { return values::string_left(s, -1); }, ""},
        {"LEFT$(s, 2)", [](BasicString* s) { return values::string_left(s, 2); }, "ab"},
        {"RIGHT$(s, 2)", [](BasicString* s) { return values::string_right(s, 2); }, "de"},
    };
    for (const Case& c : cases) {
        BasicString* permanent_s = permanent("abcde");
        EXPECT_EQ(text_of(c.apply(permanent_s)), c.expected) << c.name << " of a permanent";
        EXPECT_EQ(text_of(permanent_s), "abcde") << c.name;
        EXPECT_EQ(text_of(c.apply(temporary("abcde"))), c.expected) << c.name << " of a temporary";
    }
}

TEST_F(Substrings, TheWholeOperandIsReturnedItself) {
    BasicString* s = permanent("abcde");
    EXPECT_EQ(values::string_right(s, 9), s);
    EXPECT_EQ(values::string_left(s, 5), s);
    EXPECT_EQ(values::string_mid(s, 1, 5, 1), s);
    EXPECT_EQ(values::string_ltrim(s), s);
    EXPECT_EQ(values::string_rtrim(s), s);
}

TEST_F(Substrings, TemporaryHeapStringsAreCutInPlace) {
    BasicString* t = temporary("  abc  ");
    uint8_t* text = t->text;
    EXPECT_EQ(values::string_ltrim(t), t);
    EXPECT_EQ(t->text, text + 2);
    EXPECT_EQ(values::string_rtrim(t), t);
    EXPECT_EQ(text_of(t), "abc");
}

TEST_F(Substrings, CopiesConsumeATemporaryLiteral) {
    const int32_t mark = values::temp_count();
    BasicString* r = values::string_mid(values::string_from_literal("hello", 5), 2, 3, 1);
    EXPECT_EQ(text_of(r), "ell");
    EXPECT_FALSE(r->literal);
    EXPECT_EQ(values::temp_count(), mark + 2);
    EXPECT_EQ(values::string_store.temps.entries[mark], values::DeadEntry);
}

TEST_F(Substrings, TrimmingOnlySpacesGivesTheEmptyString) {
    EXPECT_EQ(values::string_ltrim(permanent("    "))->length, 0);
    EXPECT_EQ(values::string_rtrim(values::string_from_literal("   ", 3))->length, 0);
    EXPECT_EQ(text_of(values::string_ltrim(permanent("\tx"))), "\tx");  // only 0x20 counts
}

class Inkey : public StringStoreTest {
protected:
    void SetUp() override {
        StringStoreTest::SetUp();
        ring()[runtime::BiosKeyboardHead - 0x400] = 30;
        ring()[runtime::BiosKeyboardTail - 0x400] = 30;
    }
    static uint8_t* ring() { return runtime::low_memory() + 0x400; }
    static void type(uint8_t character, uint8_t scan_code) {
        uint8_t tail = ring()[0x1C];
        ring()[tail] = character;
        ring()[tail + 1] = scan_code;
        tail = uint8_t(tail + 2);
        ring()[0x1C] = tail == 62 ? 30 : tail;
    }
};

TEST_F(Inkey, AnEmptyRingGivesTheEmptyString) {
    BasicString* key = values::inkey_read();
    EXPECT_EQ(key->length, 0);
    EXPECT_TRUE(key->temporary);
}

TEST_F(Inkey, PlainAndExtendedKeys) {
    type('a', 0x1E);
    type(0, 0x48);     // Up arrow
    type(0xE0, 0x48);  // a character byte other than 0 keeps only the character
    EXPECT_EQ(text_of(values::inkey_read()), "a");
    EXPECT_EQ(text_of(values::inkey_read()), std::string("\0\x48", 2));
    EXPECT_EQ(text_of(values::inkey_read()), "\xE0");
    EXPECT_EQ(values::inkey_read()->length, 0);
}

TEST_F(Inkey, TheHeadWrapsFromTheLastSlotToTheFirst) {
    ring()[0x1A] = 60;
    ring()[0x1C] = 60;
    type('z', 0x2C);
    EXPECT_EQ(ring()[0x1C], 30);
    EXPECT_EQ(text_of(values::inkey_read()), "z");
    EXPECT_EQ(ring()[0x1A], 30);
}

// A program waiting for a key in `DO: k$ = INKEY$: LOOP WHILE k$ = ""` must not keep a
// processor busy: over 300 ms of such polling the thread may use a small share of that time.
TEST_F(Inkey, ATightLoopOverAnEmptyRingNapsInsteadOfSpinning) {
    const auto thread_cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    const auto cpu_start = thread_cpu();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int64_t polls = 0;
    while (std::chrono::steady_clock::now() < until) {
        const int32_t mark = values::temp_count();
        EXPECT_EQ(values::inkey_read()->length, 0);
        values::string_release_temps(mark, 0);
        ++polls;
    }
    // Each empty poll after the first naps about a millisecond: some hundreds of polls, where
    // a loop that only yields makes tens of thousands (and on a busy machine, where yielding
    // hands the processor away, may still stay under the processor-time bound).
    EXPECT_LT(thread_cpu() - cpu_start, std::chrono::milliseconds(60)) << polls << " polls";
    EXPECT_LT(polls, 1000);
    EXPECT_GT(polls, 20);  // still polling

    // A key that waits is read at once, nap or not.
    type('k', 0x25);
    EXPECT_EQ(text_of(values::inkey_read()), "k");
}

// A loop that works between its polls (here 50 microseconds of it) is not waiting for a key
// and must run at full speed: its polls return at once. A poll that napped takes about a
// millisecond, so the share of polls taking half of that tells the two apart with a wide margin
// either way, also on a loaded machine.
TEST_F(Inkey, ALoopThatWorksBetweenItsPollsNeverNaps) {
    using Clock = std::chrono::steady_clock;
    int slow_polls = 0;
    for (int i = 0; i < 100; ++i) {
        const auto work_until = Clock::now() + std::chrono::microseconds(50);
        while (Clock::now() < work_until) {
        }
        const int32_t mark = values::temp_count();
        const auto before = Clock::now();
        EXPECT_EQ(values::inkey_read()->length, 0);
        if (Clock::now() - before >= std::chrono::microseconds(500)) ++slow_polls;
        values::string_release_temps(mark, 0);
    }
    EXPECT_LT(slow_polls, 30);
}

TEST_F(Inkey, APendingErrorGivesTheEmptyStringAndLeavesTheRing) {
    type('a', 0x1E);
    runtime::run_state.error_code = 5;
    EXPECT_EQ(values::inkey_read()->length, 0);
    EXPECT_EQ(ring()[0x1A], 30);
}

}  // namespace
