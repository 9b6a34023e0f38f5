// String operations: assignment and its take-over, in-place growth, concatenation and its
// limit, equality and the substring functions.
#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "string_test_support.h"
#include "values/store.h"

namespace {

using namespace string_test;
using values::BasicString;

using StringAssign = StringStoreTest;

// Tests assignment, concatenation, in-place append, equality and the substring functions one at a
// time, against fixed expected texts, slot contents and heap offsets. They check when a
// temporary's text is taken over rather than copied, when a string grows in place and when it
// moves, how a fixed-length or segment target is handled, and how the 32767-character limit and a
// pending error stop a join. The StringStoreTest fixture gives each test a fresh store.
// append_against_model runs 3000 random appends against plain strings, first with descriptor
// operands only and then with views read in place as well.
TEST_F(StringAssign, ATemporaryConcatenationIsTakenOverWithoutCopying) {
    BasicString* var = permanent("old");
    // Recorded so the test can check afterwards that the old heap entry became a hole.
    const int32_t old_index = var->area_index;
    const int32_t mark = values::temp_count();
    BasicString* joined =
        values::string_concat(temporary("ab"), values::string_from_literal("cd", 2));
    // Read before the assignment, because the joined temporary's slot is killed by it.
    uint8_t* joined_text = joined->text;
    const int32_t joined_slot = joined->temp_slot;
    values::string_assign(var, joined);
    // The same text pointer shows that the variable took over the temporary's bytes instead of
    // copying them.
    EXPECT_EQ(var->text, joined_text);
    EXPECT_EQ(text_of(var), "abcd");
    EXPECT_EQ(values::string_store.temps.entries[joined_slot], values::DeadEntry);
    EXPECT_EQ(values::string_store.heap_list.entries[old_index], values::DeadEntry);  // a hole
    EXPECT_EQ(values::string_store.heap_list.entries[var->area_index], var);
    // The release must not free text that now belongs to the variable.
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
    // A literal's text is never taken over; the variable gets its own copy.
    EXPECT_NE(var->text, reinterpret_cast<const uint8_t*>(hello));
    // The literal's temporary slot is already gone after the assignment, so the count is back at
    // mark.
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

// The variable is the last string on the heap, so nothing above it blocks growth and the text can
// stay where it is.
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
    // A permanent's text is followed by 32 bytes of slack, so the next string starts 8 + 32 = 40
    // bytes further on.
    BasicString* var = permanent("12345678");  // 8 characters + 32 slack: neighbour at +40
    BasicString* neighbour = permanent("n");
    ASSERT_EQ(neighbour->text, var->text + 40);
    uint8_t* text = var->text;
    values::string_assign(
        var, values::string_from_literal("0123456789012345678901234567890123456789", 40));
    // 40 characters fill the 8 + 32 bytes exactly, so the text stays.
    EXPECT_EQ(var->text, text);
    const size_t top = values::heap_used();
    values::string_assign(
        var, values::string_from_literal("01234567890123456789012345678901234567890", 41));
    // At 41 characters it no longer fits below the neighbour, so it moves to the old top of the
    // heap.
    EXPECT_EQ(offset_in_heap(var), top);
    EXPECT_EQ(text_of(var), "01234567890123456789012345678901234567890");
    EXPECT_EQ(text_of(neighbour), "n");
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringAssign, ASegmentTemporaryIsCopiedIntoAHeapVariableAndFreed) {
    BasicString* var = permanent("ab");
    const int32_t mark = values::temp_count();
    // As temp_count returning to mark shows, this source is a temporary that the assignment frees
    // after copying it to the heap.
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
    // This neighbour leaves var no room, so the longer value has to move within the segment.
    values::string_new_in_segment(5, 0);  // a neighbour right after var
    values::string_assign(var, values::string_from_literal("hello there", 11));
    EXPECT_EQ(text_of(var), "hello there");
    const uint8_t* segment = runtime::low_memory() + runtime::StringSegmentBase;
    // Entry layout as read here: byte 0 holds the length, and bytes 2 and 3 hold the little-endian
    // offset of the text from the segment start.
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
    // A fixed-length target stays at its length and is padded with spaces.
    EXPECT_EQ(text_of(fixed), "   ");
    EXPECT_EQ(segment_var->length, 0);
    // The segment entry's first two bytes, the length, must be cleared too.
    EXPECT_EQ(segment_var->segment_entry[0] | segment_var->segment_entry[1] << 8, 0);
    EXPECT_EQ(values::temp_count(), mark);
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringAssign, AssigningAStringToItselfKeepsIt) {
    BasicString* t = temporary("same");
    // Self-assignment must not free the temporary before reading it.
    values::string_assign(t, t);
    EXPECT_EQ(text_of(t), "same");
    EXPECT_TRUE(store_consistent());
}

using StringConcat = StringStoreTest;

TEST_F(StringConcat, AnEmptyOperandReturnsTheOtherAndFreesNothing) {
    const int32_t mark = values::temp_count();
    BasicString* empty = values::string_from_literal("", 0);
    BasicString* t = temporary("x");
    // concat returned the nonempty operand itself, not a copy.
    EXPECT_EQ(values::string_concat(empty, t), t);
    EXPECT_EQ(values::string_store.temps.entries[empty->temp_slot],
              empty);  // until the statement ends
    // Both slots stay live: the empty literal is not consumed.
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

// Doubling a string (a$ = a$ + a$) reaches the longest string, 32767 characters, and stops
// there with error 14; it never wraps the length or writes past the text.
TEST_F(StringConcat, StopsAtTheLongestStringWithOutOfStringSpace) {
    // For each case, left is a temporary of 'a's and right a permanent of 'b's. error is the
    // expected error after the join.
    struct Case {
        int32_t left, right;
        int32_t error;  // 0: joined
    } cases[] = {
        {32766, 1, 0},  {1, 32766, 0},      {16384, 16383, 0},  {32767, 1, 14},
        {1, 32767, 14}, {16384, 16384, 14}, {32767, 32767, 14},
    };
    for (const Case& c : cases) {
        const int32_t mark = values::temp_count();
        BasicString* left = temporary(std::string(size_t(c.left), 'a'));
        BasicString* right = permanent(std::string(size_t(c.right), 'b'));
        BasicString* joined = values::string_concat(left, right);
        EXPECT_EQ(take_error(), c.error) << c.left << " + " << c.right;
        // A join that fails gives an empty result instead of a cut-down one.
        EXPECT_EQ(joined->length, c.error ? 0 : c.left + c.right) << c.left << " + " << c.right;
        if (!c.error) {
            // The first 'b' must come right after the left part.
            EXPECT_EQ(joined->text[c.left], 'b');
        }
        // The right operand is a variable and stays; the temporary is consumed either way.
        EXPECT_EQ(text_of(right), std::string(size_t(c.right), 'b'));
        values::string_release_temps(mark, 0);
        // The permanent is freed so the next case starts from the same heap.
        values::string_free(right);
        EXPECT_TRUE(store_consistent());
    }
}

TEST_F(StringConcat, ALoopOfDoublingsEndsInTheErrorNotACrash) {
    BasicString* a = permanent("x");
    int doublings = 0;
    for (;;) {
        const int32_t mark = values::temp_count();
        // Each pass doubles a. store_string is expected to leave a alone when concat fails, so a
        // keeps its last good value.
        values::store_string(a, values::string_concat(a, a));
        values::string_release_temps(mark, 0);
        if (take_error() != 0) break;
        ++doublings;
        // Guards against a loop that never stops if the error is never raised.
        ASSERT_LT(doublings, 40);
    }
    // 2^15 = 32768 is the first length too long: 14 doublings worked and a$ keeps the last.
    EXPECT_EQ(doublings, 14);
    EXPECT_EQ(a->length, 16384);
    EXPECT_TRUE(store_consistent());
}

using StringAppend = StringStoreTest;

// a$ = a$ + x in place: several variables grown by turns (so each meets live neighbours and
// moves), pieces that are temporaries made just above the target, literals, other variables
// and the target itself, and with `views` also pieces read in place (a literal's characters,
// MID$ of another variable or of the target), against plain strings; the store stays
// consistent throughout.
void append_against_model(bool views) {
    // The third variable starts empty, so appends to an empty target are covered too.
    std::vector<BasicString*> vars = {permanent("a"), permanent("bc"), permanent("")};
    std::vector<std::string> model = {"a", "bc", ""};
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        const size_t k = random() % vars.size();
        const int32_t mark = values::temp_count();
        // The piece is 0..39 copies of one letter from 'd' to 'w'.
        const std::string piece(size_t(random() % 40), char('d' + random() % 20));
        BasicString* b = nullptr;
        std::optional<values::StringView> view;
        std::string added = piece;
        // With views, half the MID$ reads come from the target itself. Otherwise they read the
        // next variable.
        const size_t other = views && random() % 2 ? k : (k + 1) % vars.size();
        switch (random() % (views ? 6 : 4)) {
            case 0:
                b = temporary(piece);
                break;
            case 1:
                b = values::string_from_literal(piece.data(), int32_t(piece.size()));
                break;
            case 2:
                b = vars[(k + 1) % vars.size()];
                added = model[(k + 1) % vars.size()];
                break;
            case 3:
                b = vars[k];
                added = model[k];
                break;
            case 4:
                view = values::literal_view(piece.data(), int32_t(piece.size()));
                break;
            case 5: {
                const int32_t start = int32_t(random() % 50) + 1, count = int32_t(random() % 50);
                view = values::mid_view(values::view_of(vars[other]), start, count, 1);
                // std::min turns a start past the end into an empty substring, as MID$ does;
                // substr itself cuts off a count that runs past the end.
                added = model[other].substr(std::min(size_t(start - 1), model[other].size()),
                                            size_t(count));
                break;
            }
        }
        // Past 32767 the append would fail, so the variable is replaced instead. The old
        // descriptor stays allocated, which keeps more live neighbours on the heap.
        if (model[k].size() + added.size() > 32767) {
            vars[k] = values::string_new(0, 0);  // start that one again; the old stays live
            model[k].clear();
        } else {
            if (view)
                values::store_append(vars[k], *view);
            else
                values::store_append(vars[k], b);
            model[k] += added;
        }
        // Temporaries made for this step are released each time, as at the end of a statement.
        values::string_release_temps(mark, 0);
        ASSERT_EQ(take_error(), 0) << "step " << step;
        for (size_t i = 0; i < vars.size(); ++i)
            ASSERT_EQ(text_of(vars[i]), model[i]) << "variable " << i << ", step " << step;
        ASSERT_TRUE(store_consistent()) << "step " << step;
    }
}

TEST_F(StringAppend, KeepsEveryVariableAsCopyingWould) {
    append_against_model(false);
}

TEST_F(StringAppend, PiecesReadInPlaceKeepEveryVariableAsCopyingWould) {
    append_against_model(true);
}

// The limit and a pending error leave the target as it was, as a$ = a$ + x does.
TEST_F(StringAppend, TooLongOrAfterAnErrorChangesNothing) {
    BasicString* a = permanent("x");
    int doublings = 0;
    for (;;) {
        const int32_t mark = values::temp_count();
        // Appending a to itself doubles it; the 15th doubling would reach 32768 and fails.
        values::store_append(a, a);
        values::string_release_temps(mark, 0);
        if (take_error() != 0) break;
        ++doublings;
        ASSERT_LT(doublings, 40);
    }
    EXPECT_EQ(doublings, 14);
    EXPECT_EQ(a->length, 16384);
    // Raises error 5 without clearing it, so the next append sees a pending error.
    runtime::error_raise(5);
    const int32_t mark = values::temp_count();
    values::store_append(a, temporary("more"));
    values::string_release_temps(mark, 0);
    EXPECT_EQ(take_error(), 5);
    // The pending error left a unchanged even though "more" would fit.
    EXPECT_EQ(a->length, 16384);
    EXPECT_TRUE(store_consistent());
}

// Results follow the BASIC convention of -1 for true and 0 for false, so the not-equal result is
// the bitwise complement: ~(-1) is 0 and ~0 is -1.
TEST(StringEquality, ComparesLengthAndEveryByte) {
    auto make = [](const char* text) {
        // The descriptors are built on the stack over the C strings, outside the store, so only
        // the comparison is tested.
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
        // A fresh permanent each time, because a case could otherwise see changes made by an
        // earlier one.
        BasicString* permanent_s = permanent("abcde");
        EXPECT_EQ(text_of(c.apply(permanent_s)), c.expected) << c.name << " of a permanent";
        EXPECT_EQ(text_of(permanent_s), "abcde") << c.name;
        EXPECT_EQ(text_of(c.apply(temporary("abcde"))), c.expected) << c.name << " of a temporary";
    }
}

TEST_F(Substrings, TheWholeOperandIsReturnedItself) {
    BasicString* s = permanent("abcde");
    // A count at or beyond the length gives back the same descriptor, not a copy.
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
    // Trimming a temporary moves its text pointer past the two spaces without copying.
    EXPECT_EQ(t->text, text + 2);
    EXPECT_EQ(values::string_rtrim(t), t);
    EXPECT_EQ(text_of(t), "abc");
}

TEST_F(Substrings, CopiesConsumeATemporaryLiteral) {
    const int32_t mark = values::temp_count();
    BasicString* r = values::string_mid(values::string_from_literal("hello", 5), 2, 3, 1);
    EXPECT_EQ(text_of(r), "ell");
    EXPECT_FALSE(r->literal);
    // mark + 2 because the literal's slot, now dead, lies below the result's slot.
    EXPECT_EQ(values::temp_count(), mark + 2);
    EXPECT_EQ(values::string_store.temps.entries[mark], values::DeadEntry);
}

TEST_F(Substrings, TrimmingOnlySpacesGivesTheEmptyString) {
    EXPECT_EQ(values::string_ltrim(permanent("    "))->length, 0);
    EXPECT_EQ(values::string_rtrim(values::string_from_literal("   ", 3))->length, 0);
    // A tab is not trimmed; only the space character counts.
    EXPECT_EQ(text_of(values::string_ltrim(permanent("\tx"))), "\tx");  // only 0x20 counts
}

}  // namespace
