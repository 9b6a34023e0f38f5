// RANDOMIZE without a seed: the question, the INTEGER INPUT and the new generator state.
#include "console/randomize_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/low_memory.h"
#include "runtime/startup.h"
#include "screen/image_store.h"
#include "values/random.h"

namespace {

// Puts keys into the BIOS keyboard ring before the statement runs (head 0x41A, tail
// 0x41C, two-byte slots from 0x41E; at most 15 keys wait).
void type_keys(std::string_view keys) {
    uint8_t* mem = runtime::low_memory();
    for (char key : keys) {
        const uint8_t tail = runtime::shared_load(&mem[runtime::BiosKeyboardTail]);
        runtime::shared_store(&mem[0x400 + tail], uint8_t(key));
        runtime::shared_store(&mem[0x400 + tail + 1], uint8_t(0));
        runtime::shared_store(&mem[runtime::BiosKeyboardTail],
                              uint8_t(tail + 2 > 60 ? 30 : tail + 2));
    }
}

std::string row_text(int32_t row) {
    const screen::ImageRecord* dest = screen::dest_image();
    std::string text;
    for (int32_t c = 0; c < dest->width; ++c)
        text += char(dest->pixels[((row - 1) * dest->width + c) * 2]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST(RandomizePrompt, AsksForAnIntegerAndReplacesBitsEightToTwentyThree) {
    runtime::build_tables(0, nullptr);
    values::random_reset();
    values::random_state.rnd_seed = 0x5A0077;
    // The refused letter and the digit that would pass 32767 never reach the answer.
    type_keys("-x12\r");
    values::random_seed(0, 0);
    EXPECT_EQ(row_text(1), "Random-number seed (-32768 to 32767)? -12");
    EXPECT_EQ(screen::dest_image()->cursor_row, 2);
    EXPECT_EQ(values::random_state.rnd_seed, 0xFFF477u);  // -12 is 0xFFF4; the low byte stays

    type_keys("327689\r");
    values::random_seed(0, 2);
    EXPECT_EQ(row_text(2), "Random-number seed (-32768 to 32767)? 3276");
    EXPECT_EQ(values::random_state.rnd_seed, (3276u << 8) | 0x77u);
}

}  // namespace
