// RANDOMIZE without a seed: the question, the INTEGER INPUT and the new generator state.
#include "console/randomize_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "input/keyboard_ring.h"
#include "process/startup.h"
#include "screen/image_store.h"
#include "tests/support/dest_row.h"
#include "values/random.h"

namespace {

// Puts keys into the BIOS keyboard ring before the statement runs (at most 15 keys wait).
void type_keys(std::string_view keys) {
    for (char key : keys) ASSERT_TRUE(input::keyboard_ring_store(uint8_t(key), 0));
}

using test_support::dest_row_text;

TEST(RandomizePrompt, AsksForAnIntegerAndReplacesBitsEightToTwentyThree) {
    process::build_tables(0, nullptr);
    values::random_reset();
    values::random_state.rnd_seed = 0x5A0077;
    // The refused letter and the digit that would pass 32767 never reach the answer.
    type_keys("-x12\r");
    values::random_seed(0, 0);
    EXPECT_EQ(dest_row_text(1), "Random-number seed (-32768 to 32767)? -12");
    EXPECT_EQ(screen::dest_image()->cursor_row, 2);
    EXPECT_EQ(values::random_state.rnd_seed, 0xFFF477u);  // -12 is 0xFFF4; the low byte stays

    type_keys("327689\r");
    values::random_seed(0, 2);
    EXPECT_EQ(dest_row_text(2), "Random-number seed (-32768 to 32767)? 3276");
    EXPECT_EQ(values::random_state.rnd_seed, (3276u << 8) | 0x77u);
}

}  // namespace
