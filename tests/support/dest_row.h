// Test helper: a row of the text page being written to, as its characters without the
// trailing spaces. The cells are read as the other threads read them, so a test may watch
// a row while the statement writing it runs on another thread.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/low_memory.h"
#include "screen/image_store.h"

namespace test_support {

inline std::string dest_row_text(int32_t row) {
    const screen::ImageRecord* dest = screen::dest_image();
    std::string text;
    for (int32_t c = 0; c < dest->width; ++c)
        text += char(runtime::shared_load(&dest->pixels[((row - 1) * dest->width + c) * 2]));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace test_support
