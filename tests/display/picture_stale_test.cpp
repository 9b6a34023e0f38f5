// The stale-picture mark: any number of marks before the window thread looks make one redraw.
#include "display/picture_stale.h"

#include <gtest/gtest.h>

#include "display/shared_words.h"

namespace {

using namespace display;

TEST(PictureStale, MarksBeforeTheWindowLooksMakeOneRedraw) {
    display_shared_reset();
    EXPECT_FALSE(picture_is_stale());
    EXPECT_FALSE(picture_take_stale());
    picture_mark_stale();
    picture_mark_stale();
    EXPECT_TRUE(picture_is_stale());
    EXPECT_TRUE(picture_is_stale());  // looking leaves the mark for on_display
    EXPECT_TRUE(picture_take_stale());
    EXPECT_FALSE(picture_take_stale());
    EXPECT_FALSE(picture_is_stale());
    picture_mark_stale();  // a change after the take is the next redraw's
    EXPECT_TRUE(picture_take_stale());
}

}  // namespace
