// The screen model after the whole start-up sequence (no threads started).
#include "process/startup.h"

#include <gtest/gtest.h>

#include "screen/builtin_pictures.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "screen/palettes.h"
#include "screen/screen_mode.h"

namespace {

// A full start-up gives the same eight-page text screen as the other tests, plus the built-in
// pictures in slots 10 and 11.
TEST(ScreenStartUp, BuildTablesMakesTheTextScreenAndThePictures) {
    // A writable array, because argv elements are non-const char pointers.
    char name[] = "student-schedule";
    char* argv[] = {name, nullptr};
    process::build_tables(1, argv);
    EXPECT_EQ(screen::dest_handle(), -2);
    EXPECT_EQ(screen::display_handle(), -2);
    EXPECT_EQ(screen::image_store.page_count, 8);
    EXPECT_EQ(screen::image_store.slots_used, 12);
    EXPECT_EQ(screen::builtin_pictures.small_handle, -10);
    EXPECT_EQ(screen::builtin_pictures.large_handle, -11);
    EXPECT_EQ(screen::screen_state.untouched_screen, 1);
    EXPECT_EQ(screen::dest_image()->palette[6], 0xFFAA5500u);
    EXPECT_EQ(screen::fonts.height[16], 16);
    EXPECT_EQ(screen::fonts.font_8x16[219 * 128], 255);
    // Slots 0 to 11 are counted as used, so the next image takes slot 12, handle -12.
    EXPECT_EQ(screen::new_image(4, 4, 13, 1), -12);
}

}  // namespace
