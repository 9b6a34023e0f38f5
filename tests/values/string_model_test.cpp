// Model-based randomized test of the string store and string operations: thousands of
// random operations, each checked against std::string values and the store's invariants.
#include <deque>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "string_test_support.h"

namespace {

using namespace string_test;
using values::BasicString;

// Drives the string store through 8000 seeded random steps and compares every live string with a
// std::string model after each one. Variable and Temporary each pair a store descriptor with its
// model, and the StringModel fixture keeps them in two lists. Each operation draws its operands
// through take_operand, which removes a consumed temporary from the list, and registers a
// temporary result through keep_result. end_of_statement releases every temporary made since mark,
// as the end of a statement would. check then compares each variable and temporary with its model
// and asks store_consistent about the store.
struct Variable {
    BasicString* s;
    std::string model;
    std::unique_ptr<uint8_t[]> storage;  // fixed-length variables only
};

struct Temporary {
    BasicString* s;
    std::string model;
};

class StringModel : public StringStoreTest {
protected:
    // A fixed seed makes every run the same sequence, so a failing step can be reproduced.
    std::mt19937_64 rng{20261213};
    std::vector<Variable> variables;
    std::vector<Temporary> temps;
    // A deque is used because push_back keeps references to existing elements valid; a literal's
    // descriptor points into its text for as long as the statement lasts.
    std::deque<std::string> literal_texts;  // literals must outlive their strings
    // Temporary count before the run; end_of_statement releases back to it and expects the count
    // to return exactly here.
    int32_t mark = 0;

    // Gives a value in 0..n-1; n must be nonzero.
    size_t pick(size_t n) { return size_t(rng() % n); }

    // Length mix: one draw in ten empty, one in ten 20000..169999, one in ten 100..2099, and the
    // other seven 0..59. About one character in four is a space, so the trims have work to do.
    std::string random_text() {
        size_t length;
        switch (rng() % 10) {
            case 0:
                length = 0;
                break;
            case 1:
                length = 20000 + pick(150000);
                break;  // large: forces packing and growth
            case 2:
                length = 100 + pick(2000);
                break;
            default:
                length = pick(60);
                break;
        }
        std::string text(length, ' ');
        for (char& c : text) c = pick(4) == 0 ? ' ' : char('a' + pick(26));
        return text;
    }

    // An operand: a temporary (consumed by the operation), a literal or a variable.
    struct Operand {
        BasicString* s;
        std::string model;
        bool temporary;
    };
    // A temporary or literal is marked as consumed, and the caller must not use it again. A
    // variable only lends its value. An empty temporary list falls through to a literal, and an
    // empty variable list falls through to a fresh temporary.
    Operand take_operand() {
        switch (rng() % 4) {
            case 0:
                if (!temps.empty()) {
                    const size_t i = pick(temps.size());
                    Operand o{temps[i].s, temps[i].model, true};
                    // Removed before use, so check never looks at a descriptor the operation may
                    // have freed.
                    temps.erase(temps.begin() + long(i));
                    return o;
                }
                [[fallthrough]];
            case 1: {
                literal_texts.push_back(random_text());
                const std::string& text = literal_texts.back();
                // The literal counts as a temporary because it takes a temporary slot until the
                // statement ends.
                return {values::string_from_literal(text.data(), int32_t(text.size())), text, true};
            }
            case 2:
                if (!variables.empty()) {
                    const Variable& v = variables[pick(variables.size())];
                    return {v.s, v.model, false};
                }
                [[fallthrough]];
            default: {
                const std::string text = random_text();
                return {temporary(text), text, true};
            }
        }
    }

    // A temporary result joins the live temporaries; a permanent one is a variable itself.
    void keep_result(BasicString* r, const std::string& model) {
        if (r->temporary) temps.push_back({r, model});
    }

    // Fixed-length variables are one draw in ten, with 1..40 spaces in a buffer the Variable owns.
    // Another one in ten go to the segment, but only while it holds fewer than 40 strings, which
    // keeps it from filling. All the rest live on the heap.
    void new_variable() {
        Variable v;
        const uint64_t kind = rng() % 10;
        if (kind == 0) {
            const int32_t length = int32_t(1 + pick(40));
            v.storage = std::make_unique<uint8_t[]>(size_t(length));
            std::memset(v.storage.get(), ' ', size_t(length));
            v.s = values::string_over_buffer(v.storage.get(), length, 0);
            v.model.assign(size_t(length), ' ');
        } else if (kind == 1 && values::string_store.segment_list.count < 40) {
            v.s = values::string_new_in_segment(0, 0);
        } else {
            v.s = values::string_new(0, 0);
        }
        variables.push_back(std::move(v));
    }

    void assign() {
        Variable& dest = variables[pick(variables.size())];
        Operand src = take_operand();
        // Assigning a variable to itself would leave nothing to check.
        if (src.s == dest.s) return;
        // Segment variables stay small: the segment is a fixed 64 KiB.
        if (dest.s->in_segment && src.model.size() > 300) {
            // The assignment is skipped, so a temporary operand has to be freed here, or it would
            // stay live with no model.
            if (src.temporary) values::string_free(src.s);
            return;
        }
        values::string_assign(dest.s, src.s);
        // A fixed-length target keeps its length: dest "    " (4) with source "ab" gives "ab  ",
        // and source "abcdef" gives "abcd".
        if (dest.storage) {
            const size_t n = std::min(src.model.size(), dest.model.size());
            dest.model.replace(0, n, src.model, 0, n);
            std::fill(dest.model.begin() + long(n), dest.model.end(), ' ');
        } else {
            dest.model = src.model;
        }
    }

    void concat() {
        Operand a = take_operand();
        Operand b = take_operand();
        // An empty operand makes concat return the other one, so only two nonempty operands can
        // pass the 32767-character limit.
        const bool too_long =
            !a.model.empty() && !b.model.empty() && a.model.size() + b.model.size() > 32767;
        BasicString* r = values::string_concat(a.s, b.s);
        if (too_long) {
            // Out of string space: the temporaries are consumed and the result is empty.
            EXPECT_EQ(take_error(), 14) << a.model.size() << " + " << b.model.size();
            keep_result(r, "");
            return;
        }
        EXPECT_EQ(take_error(), 0);
        // When the result is one operand, the other, empty temporary has not been consumed and is
        // still live, so it goes back on the list.
        if (r == a.s && b.temporary) temps.push_back({b.s, b.model});  // the empty one stays
        if (r == b.s && a.temporary) temps.push_back({a.s, a.model});
        keep_result(r, a.model + b.model);
    }

    void substring() {
        Operand o = take_operand();
        const int32_t length = int32_t(o.model.size());
        // n runs from -2 to length+1, so negative and too-large counts are tried as well as the
        // ordinary ones.
        const int32_t n = int32_t(pick(size_t(length) + 4)) - 2;
        BasicString* r;
        std::string expected;
        const int32_t clamped = std::max(0, std::min(n, length));
        switch (rng() % 5) {
            case 0:
                r = values::string_left(o.s, n);
                expected = o.model.substr(0, size_t(clamped));
                break;
            case 1:
                r = values::string_right(o.s, n);
                expected = o.model.substr(size_t(length - clamped));
                break;
            case 2: {
                const bool given = rng() % 2;
                // start runs from -1 to length+2, so it also lands before the first character and
                // past the end.
                const int32_t start = int32_t(pick(size_t(length) + 4)) - 1;
                r = values::string_mid(o.s, start, n, given);
                // MID$ model: a start below 1 shortens a given count by the distance to 1. For
                // example, start -1 and n 3 give count 3 + (-1 - 1) = 1 from position 1. Without a
                // count, length covers the rest.
                int64_t first = start, count = given ? n : int64_t(length);
                if (first < 1) {
                    if (given) count += first - 1;
                    first = 1;
                }
                // A start past the end or a count that is not positive leaves expected empty.
                if (first <= length && count > 0)
                    expected = o.model.substr(size_t(first - 1), size_t(count));
                break;
            }
            case 3: {
                r = values::string_ltrim(o.s);
                const size_t first = o.model.find_first_not_of(' ');
                expected = first == std::string::npos ? "" : o.model.substr(first);
                break;
            }
            default: {
                r = values::string_rtrim(o.s);
                const size_t last = o.model.find_last_not_of(' ');
                expected = last == std::string::npos ? "" : o.model.substr(0, last + 1);
                break;
            }
        }
        ASSERT_EQ(text_of(r), expected);
        keep_result(r, expected);
    }

    void free_variable() {
        const size_t i = pick(variables.size());
        // Variables are never temporaries, so the free comes only from here.
        values::string_free(variables[i].s);
        variables.erase(variables.begin() + long(i));
    }

    void end_of_statement() {
        // After the release the temporary list is empty and the literal texts are no longer
        // referenced, so both can be dropped.
        values::string_release_temps(mark, 0);
        temps.clear();
        literal_texts.clear();
        ASSERT_EQ(values::temp_count(), mark);
    }

    // Every live string against its model, in place: a copy of each (some are over 100 KB)
    // on every step would be a large allocation each, and under ThreadSanitizer each such
    // block maps fresh shadow memory that its release gives back again, which made the run
    // fifty times slower than the plain one.
    static std::string_view view_of(const BasicString* s) {
        // A zero length gives an empty view without reading text, which may be null for an empty
        // string.
        return s->length
                   ? std::string_view(reinterpret_cast<const char*>(s->text), size_t(s->length))
                   : std::string_view();
    }

    void check(int step) {
        for (const Variable& v : variables) ASSERT_EQ(view_of(v.s), v.model) << "step " << step;
        for (const Temporary& t : temps) {
            ASSERT_EQ(view_of(t.s), t.model) << "step " << step;
            // A temporary must keep its temporary flag until the statement ends, or the release at
            // end_of_statement would not free it.
            ASSERT_TRUE(t.s->temporary) << "step " << step;
        }
        ASSERT_TRUE(store_consistent()) << "step " << step;
    }
};

TEST_F(StringModel, RandomOperationsKeepEveryValueAndTheInvariants) {
    mark = values::temp_count();
    const size_t initial_heap = values::heap_size();
    for (int step = 0; step < 8000; ++step) {
        const uint64_t op = rng() % 100;
        // At least five variables are kept before anything else runs, so assign and free_variable
        // always have a target. free_variable runs only above 20.
        if (variables.size() < 5 || op < 8)
            new_variable();
        else if (op < 40)
            assign();
        else if (op < 60)
            concat();
        else if (op < 80)
            substring();
        else if (op < 86 && variables.size() > 20)
            free_variable();
        else if (op < 92)
            end_of_statement();
        else {
            const std::string text = random_text();
            temps.push_back({temporary(text), text});
        }
        // A failed ASSERT in a helper only leaves that helper, so the test has to stop here
        // itself.
        if (HasFatalFailure()) return;
        check(step);
        if (HasFatalFailure()) return;
    }
    end_of_statement();
    check(-1);
    // The large texts from random_text must have grown the heap at least once, or the packing and
    // growth paths would not have run.
    EXPECT_GT(values::heap_size(), initial_heap);  // the run did force growth
}

}  // namespace
