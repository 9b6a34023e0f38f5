// Arrays of translated programs: layout, bounds, DIM, ERASE and arrays made on first use.
#include "program/basic_arrays.h"

#include <gtest/gtest.h>

#include "program/program_alloc.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "tests/values/string_test_support.h"
#include "values/string_store.h"

namespace {

using program::BasicArray;
using program::ElementKind;
using runtime::run_state;

// The string store's clean start, plus an empty program data block.
class Arrays : public string_test::StringStoreTest {
protected:
    // Clears the string store before emptying the program data block, so each test starts from the
    // store's clean state.
    void SetUp() override {
        StringStoreTest::SetUp();
        program::program_data_init();
    }
    // Reads the error code before resetting the run state, so each check sees only the error
    // raised since the previous call and a later check starts from 0.
    static int32_t take_error() {
        const int32_t code = run_state.error_code;
        runtime::run_state_reset();
        return code;
    }
};

// With three elements in the first dimension, each step of the second skips three elements: (2, 3)
// lies at (2 - 0) + (3 - 1) * 3 = 8.
TEST_F(Arrays, ElementsAreStoredColumnMajor) {
    BasicArray* a = program::array_new(ElementKind::Integer, 0, -1, 0);
    program::array_dim(a, {0, 2, 1, 3});  // a(0 TO 2, 1 TO 3)
    int16_t* first = &program::element<int16_t>(a, {0, 1});
    EXPECT_EQ(&program::element<int16_t>(a, {1, 1}), first + 1);  // (1, 1) follows (0, 1)
    EXPECT_EQ(&program::element<int16_t>(a, {0, 2}), first + 3);
    EXPECT_EQ(&program::element<int16_t>(a, {2, 3}), first + 8);
    EXPECT_EQ(program::array_lower_bound(a, 2), 1);
    EXPECT_EQ(program::array_upper_bound(a, 2), 3);
    EXPECT_EQ(program::array_upper_bound(a, 1), 2);
    EXPECT_EQ(take_error(), 0);
}

// The array is a(-1 TO 1, 0 TO 1); each listed subscript pair lies one step outside a bound in one
// dimension, or on a bound where no error is expected.
TEST_F(Arrays, ASubscriptOutsideItsDimensionRaises9) {
    BasicArray* a = program::array_new(ElementKind::Single, 0, -1, 0);
    program::array_dim(a, {-1, 1, 0, 1});
    float* first = &program::element<float>(a, {-1, 0});
    const struct {
        int32_t i, j, error;
    } cases[] = {{-1, 0, 0}, {1, 1, 0}, {2, 0, 9}, {-2, 0, 9}, {0, 2, 9}, {0, -1, 9}};
    for (const auto& c : cases) {
        program::element<float>(a, {c.i, c.j});
        EXPECT_EQ(take_error(), c.error) << c.i << ", " << c.j;
    }
    // The failed subscript counts as the dimension's first element.
    EXPECT_EQ(&program::element<float>(a, {1, 5}), first + 2);
    EXPECT_EQ(take_error(), 9);
    // The array has two dimensions, so asking for a third one's bound raises 9.
    program::array_upper_bound(a, 3);
    EXPECT_EQ(take_error(), 9);
}

// A dynamic array has no storage until DIM; a second DIM raises 10, a second ERASE raises 5, and a
// DIM whose lower bound exceeds its upper raises 9 but still lets a later DIM succeed.
TEST_F(Arrays, DimEraseAndTheirErrors) {
    BasicArray* a = program::array_new(ElementKind::String, 0, -1, 0, program::DynamicArray);
    program::element<values::BasicString*>(a, {0});  // no storage before DIM
    EXPECT_EQ(take_error(), 9);
    program::array_dim(a, {0, 3});
    // A freshly dimensioned string element is an empty string, not a null pointer.
    EXPECT_EQ(program::element<values::BasicString*>(a, {3})->length, 0);
    program::array_dim(a, {0, 3});
    EXPECT_EQ(take_error(), 10);
    program::array_erase(a);
    EXPECT_EQ(take_error(), 0);
    program::array_erase(a);
    EXPECT_EQ(take_error(), 5);
    program::array_dim(a, {5, 4});
    EXPECT_EQ(take_error(), 9);
    program::array_dim(a, {5, 6});
    EXPECT_EQ(program::array_lower_bound(a, 1), 5);
    EXPECT_EQ(take_error(), 0);
}

// ERASE on a static array zeroes its elements but keeps its storage and bounds; REDIM raises 9 and
// leaves the upper bound at 3.
TEST_F(Arrays, EraseClearsAStaticArrayWhichRedimRefuses) {
    BasicArray* a = program::array_new(ElementKind::Long, 0, -1, 0);
    program::array_dim(a, {1, 3});
    program::element<int32_t>(a, {2}) = 9;
    program::array_erase(a);
    EXPECT_EQ(program::element<int32_t>(a, {2}), 0);
    program::array_redim(a, {1, 5}, program::RedimClear);
    EXPECT_EQ(take_error(), 9);
    EXPECT_EQ(program::array_upper_bound(a, 1), 3);
}

// REDIM PRESERVE keeps an element wherever its subscripts lie within both bounds, in every
// dimension, not where its place in storage was.
TEST_F(Arrays, RedimPreserveKeepsTheElementsStillInRange) {
    BasicArray* a = program::array_new(ElementKind::Integer, 0, -1, 0, program::DynamicArray);
    program::array_dim(a, {0, 2, 0, 1});  // a(0 TO 2, 0 TO 1)
    for (int16_t i = 0; i <= 2; ++i)
        for (int16_t j = 0; j <= 1; ++j) program::element<int16_t>(a, {i, j}) = int16_t(10 * i + j);
    // Old (i, j) holds 10 * i + j: (1, 0) keeps 10 because it lies within both bounds, while (0,
    // *) is dropped and the new (3, *) and (*, 2) elements read 0.
    program::array_redim(a, {1, 3, 0, 2}, program::RedimPreserve);  // a(1 TO 3, 0 TO 2)
    const struct {
        int32_t i, j;
        int16_t value;
    } kept[] = {{1, 0, 10}, {1, 1, 11}, {2, 0, 20}, {2, 1, 21}, {3, 0, 0}, {1, 2, 0}, {3, 2, 0}};
    for (const auto& k : kept)
        EXPECT_EQ(program::element<int16_t>(a, {k.i, k.j}), k.value) << k.i << "," << k.j;
    EXPECT_EQ(take_error(), 0);
}

TEST_F(Arrays, AnArrayNeverDimensionedIsMadeOnFirstUseAndAgainAfterErase) {
    BasicArray* a = program::array_new(ElementKind::Double, 0, 1, 2);  // OPTION BASE 1, 2 dims
    // The first use makes the array with bounds 1 TO 10 in both dimensions, so subscript 10 is in
    // range; after ERASE the next use makes it again, zero-filled.
    program::element<double>(a, {10, 10}) = 7;
    EXPECT_EQ(program::array_lower_bound(a, 1), 1);
    EXPECT_EQ(program::array_upper_bound(a, 2), 10);
    program::array_erase(a);
    EXPECT_EQ(program::element<double>(a, {10, 10}), 0);
    EXPECT_EQ(take_error(), 0);
}

// Each element of a length-4 string array starts as four spaces with the fixed-length flag set.
TEST_F(Arrays, FixedLengthStringElementsArePaddedWithSpaces) {
    BasicArray* a = program::array_new(ElementKind::String, 4, -1, 0);
    program::array_dim(a, {0, 1});
    values::BasicString* s = program::element<values::BasicString*>(a, {1});
    ASSERT_EQ(s->length, 4);
    EXPECT_TRUE(s->fixed_length);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s->text), 4), "    ");
}

}  // namespace
