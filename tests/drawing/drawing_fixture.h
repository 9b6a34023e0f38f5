// Test helper: a small graphics image as the dest and source, and its pixels as rows of
// characters ('.' for colour 0, then 1-9 and a-z for 1 to 35) to compare with pictures
// worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/drawing_state.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "tests/support/screen_startup.h"
#include "values/string_store.h"
#include "values/variable_names.h"

namespace drawing_test {

using Picture = std::vector<std::string>;

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_screen();
        drawing::drawing_reset();
        values::variable_names_reset();
    }

    // A width x height image of `mode` becomes the dest and the source.
    screen::ImageRecord& canvas(int32_t width, int32_t height, int32_t mode = 13) {
        const int32_t handle = screen::new_image(width, height, mode, 1);
        EXPECT_LT(handle, 0);
        screen::set_dest(handle);
        screen::set_source(handle);
        return *screen::dest_image();
    }

    static char symbol(uint32_t c) {
        if (c == 0) return '.';
        if (c < 10) return char('0' + c);
        if (c < 36) return char('a' + c - 10);
        return '#';
    }

    static Picture picture(const screen::ImageRecord& r) {
        Picture rows;
        for (int32_t y = 0; y < r.height; ++y) {
            std::string row;
            for (int32_t x = 0; x < r.width; ++x) row += symbol(r.pixels[size_t(y) * r.width + x]);
            rows.push_back(row);
        }
        return rows;
    }

    static int32_t pending_error() { return runtime::run_state.error_code.load(); }
    static void clear_error() { runtime::run_state.error_code.store(0); }

    // A temporary string holding a copy of `s`.
    static values::BasicString* text(const std::string& s) {
        values::BasicString* t = values::string_new(int32_t(s.size()), 1);
        if (!s.empty()) std::memcpy(t->text, s.data(), s.size());
        return t;
    }
};

}  // namespace drawing_test
