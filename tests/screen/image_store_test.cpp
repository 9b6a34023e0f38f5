// Image handles, slots, the page table and image creation, copying and freeing.
#include "screen/image_store.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "screen/builtin_pictures.h"
#include "screen/palettes.h"
#include "tests/support/screen_startup.h"

namespace {

using namespace screen;
using runtime::run_state;

// Reads the 16-bit cell at `index` from the raw pixel bytes, two bytes per cell, so cell 1999 is
// bytes 3998 and 3999. Copying with memcpy means the byte pointer needs no uint16_t alignment.
uint16_t cell(const ImageRecord& r, int32_t index) {
    uint16_t v;
    std::memcpy(&v, r.pixels + 2 * index, 2);
    return v;
}

// start_screen runs before every test, and the numbers the tests expect rest on it. Pages sit in
// slots 2 to 9, the built-in pictures in slots 10 and 11, slots_used is 12, and the first free
// slot is 12.
class ImageStoreTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::start_screen(); }
    // Returns the pending error code and clears both error_code and attention. Without this, the
    // pending code would keep later statements from doing anything, as
    // StatementsDoNothingWhileAnErrorIsPending shows.
    int32_t take_error() {
        const int32_t code = run_state.error_code;
        run_state.error_code = 0;
        run_state.attention = 0;
        return code;
    }
};

// A handle is a slot number negated. The built-in pictures take slots 10 and 11, so the first
// program image gets handle -12. A freed slot is handed out again before slot 13 is used.
TEST_F(ImageStoreTest, FirstProgramImageIsMinusTwelveAndIsReusedAfterFree) {
    EXPECT_EQ(builtin_pictures.small_handle, -10);
    EXPECT_EQ(builtin_pictures.large_handle, -11);
    const int32_t h = new_image(8, 8, 13, 1);
    EXPECT_EQ(h, -12);
    free_image(h, 1);
    EXPECT_FALSE(image_at(12)->in_use);
    EXPECT_EQ(new_image(20, 20, 12, 1), -12);
    EXPECT_EQ(new_image(20, 20, 12, 1), -13);
}

// Slot 1, the slot one past the last used one, and two far-off slots all name no image. Each call
// leaves error 258, copy_image returns -1, and dest stays on page 0's handle -2.
TEST_F(ImageStoreTest, HandlesThatNameNoImageRaiseInvalidHandle) {
    for (int32_t handle : {-1, -image_store.slots_used, -4000, -8388609}) {
        SCOPED_TRACE(handle);
        set_dest(handle);
        EXPECT_EQ(take_error(), 258);
        EXPECT_EQ(copy_image(handle, 0, 0), -1);
        EXPECT_EQ(take_error(), 258);
        EXPECT_EQ(dest_handle(), -2);
    }
}

// Non-negative numbers name pages. Page 0 lives in slot 2 and page 1 in slot 3, so the handles
// read back are -2 and -3, and the displayed page is untouched.
TEST_F(ImageStoreTest, PageNumberZeroNamesPageZeroAndHandlesComeBackNegative) {
    set_source(0);
    EXPECT_EQ(source_handle(), -2);
    set_dest(1);
    EXPECT_EQ(dest_handle(), -3);
    EXPECT_EQ(display_handle(), -2);
}

// With pages[5] cleared, set_dest makes the page in the first free slot, 12, and records it in the
// table. The new page copies page 0: 80 x 25 text, font 16, and page 0's palette pointer. It is
// not ImageOwnsPalette, all cells are blank, and view_bottom is 25 - 1 = 24.
TEST_F(ImageStoreTest, SetDestFiveCreatesPageFiveLikePageZero) {
    ASSERT_EQ(image_store.page_count, 8);
    image_store.pages[5] = 0;  // as if page 5 had never been made: it is made on demand
    set_dest(5);
    ASSERT_EQ(run_state.error_code, 0);
    const int32_t slot = -dest_handle();
    EXPECT_EQ(slot, 12);
    EXPECT_EQ(image_store.pages[5], slot);
    const ImageRecord& page0 = *image_at(2);
    const ImageRecord& r = *dest_image();
    EXPECT_EQ(r.width, 80);
    EXPECT_EQ(r.height, 25);
    EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(r.font, 16);
    EXPECT_EQ(r.palette, page0.palette);
    EXPECT_EQ(r.flags, ImageScreenPage | ImageOwnsPixels);
    EXPECT_EQ(cell(r, 0), BlankCell);
    EXPECT_EQ(cell(r, 80 * 25 - 1), BlankCell);
    EXPECT_EQ(r.view_bottom, 24);
}

// Page 11 in an 8-entry table grows the table to 12 entries. Pages 8 to 10 are left at 0 (not
// made) and only page 11 gets a slot.
TEST_F(ImageStoreTest, PageBeyondTheTableGrowsIt) {
    set_dest(11);
    ASSERT_EQ(run_state.error_code, 0);
    EXPECT_EQ(image_store.page_count, 12);
    for (int32_t p = 8; p < 11; ++p) EXPECT_EQ(image_store.pages[p], 0);
    EXPECT_EQ(image_store.pages[11], -dest_handle());
}

// Here free_image(0, 0) frees h, which is both dest and source. Both then fall back to the
// displayed page's handle rather than naming the freed slot.
TEST_F(ImageStoreTest, FreeingTheDestReturnsOutputToTheDisplayedPage) {
    const int32_t h = new_image(10, 10, 13, 1);
    set_dest(h);
    set_source(h);
    free_image(0, 0);
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(dest_handle(), display_handle());
    EXPECT_EQ(source_handle(), display_handle());
    EXPECT_FALSE(image_at(-h)->in_use);
}

// Page 1's slot handle (-3) and page number 3 are both refused with error 5, and slot 3 stays in
// use.
TEST_F(ImageStoreTest, PagesAndPageNumbersCannotBeFreed) {
    free_image(-3, 1);
    EXPECT_EQ(take_error(), 5);
    free_image(3, 1);
    EXPECT_EQ(take_error(), 5);
    EXPECT_TRUE(image_at(3)->in_use);
}

// Zero or negative sizes and modes 3, 14 and 33 each return 0 with error 5. slots_used staying at
// 12 shows that no failed call took a slot.
TEST_F(ImageStoreTest, BadSizeOrModeIsIllegalFunctionCall) {
    struct Case {
        int32_t width, height, mode;
    };
    for (Case c : {Case{0, 10, 13}, Case{10, 0, 13}, Case{-5, 10, 13}, Case{10, 10, 3},
                   Case{10, 10, 14}, Case{10, 10, 33}}) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(new_image(c.width, c.height, c.mode, 1), 0);
        EXPECT_EQ(take_error(), 5);
    }
    EXPECT_EQ(image_store.slots_used, 12);
}

// Mode 0 with a last argument of 0 takes its kind from the dest, here text with font 16 and the
// dest's colours. Unlike a page, it owns a palette of its own.
TEST_F(ImageStoreTest, ImageWithoutModeFollowsTheDest) {
    dest_image()->foreground = 14;
    dest_image()->background = 1;
    const int32_t h = new_image(80, 25, 0, 0);
    ASSERT_EQ(h, -12);
    const ImageRecord& r = *image_at(12);
    EXPECT_EQ(r.is_text, 1);
    EXPECT_EQ(r.font, 16);
    EXPECT_EQ(r.foreground, 14u);
    EXPECT_EQ(r.background, 1u);
    EXPECT_EQ(r.view_bottom, 24);
    EXPECT_EQ(r.flags, ImageOwnsPixels | ImageOwnsPalette);
    for (int32_t i = 0; i < 80 * 25; ++i) ASSERT_EQ(cell(r, i), BlankCell) << i;
}

// For a 320 x 200 mode 13 image the pen starts at the centre (160, 100), and the clip and window
// end at 319 and 199.
TEST_F(ImageStoreTest, GraphicsImageDefaults) {
    const ImageRecord& r = *image_at(-new_image(320, 200, 13, 1));
    EXPECT_EQ(r.view_bottom, 24);  // 200 / 8 - 1
    EXPECT_EQ(r.pen_x, 160.0f);
    EXPECT_EQ(r.pen_y, 100.0f);
    EXPECT_EQ(r.clip_x2, 319);
    EXPECT_EQ(r.clip_y2, 199);
    EXPECT_EQ(r.window_x2, 319.0f);
    EXPECT_EQ(r.window_scale_y, 1.0f);
    EXPECT_EQ(r.colour_mask, 255u);
    EXPECT_EQ(r.transparent_colour, -1);
    EXPECT_EQ(r.draw_colour, 15u);
    EXPECT_EQ(r.draw_scale, 1.0);
    EXPECT_EQ(r.palette[255], 0xFF000000u);

    // A mode 32 image has no palette and full 32-bit masks. Its 2-pixel height gives 2 / 16 = 0
    // text rows, which is raised to 1.
    const ImageRecord& big = *image_at(-new_image(3, 2, 32, 1));
    EXPECT_EQ(big.palette, nullptr);
    EXPECT_EQ(big.colour_mask, 0xFFFFFFFFu);
    EXPECT_EQ(big.foreground, 0xFFFFFFFFu);
    EXPECT_EQ(big.background, 0xFF000000u);
    EXPECT_EQ(big.view_bottom, 1);  // 2 / 16 rows, at least 1
}

// Copying page 0 gives slot 12 its own pixel and palette buffers, holding the same cell and
// colours. lock_id is not carried over, and the flags drop ImageScreenPage.
TEST_F(ImageStoreTest, CopyImageDuplicatesCellsAndPaletteButIsNoPage) {
    image_at(2)->pixels[0] = 'Q';
    image_at(2)->lock_id = 77;
    const int32_t h = copy_image(0, 0, 0);
    ASSERT_EQ(h, -12);
    const ImageRecord& r = *image_at(12);
    EXPECT_EQ(r.pixels[0], 'Q');
    EXPECT_NE(r.pixels, image_at(2)->pixels);
    EXPECT_NE(r.palette, image_at(2)->palette);
    EXPECT_EQ(r.palette[6], 0xFFAA5500u);
    EXPECT_EQ(r.lock_id, 0u);
    EXPECT_EQ(r.flags, ImageOwnsPixels | ImageOwnsPalette);
    // Puts page 0's lock_id back to 0 after the check above.
    image_at(2)->lock_id = 0;

    EXPECT_EQ(copy_image(0, 13, 1), -1);  // a mode change is refused
    EXPECT_EQ(take_error(), 5);
}

// page_copy(0, 3) copies page 0's cells into page 3, which is slot 5. A bad handle (-1) and a 10 x
// 10 image that is not page-shaped both give error 5 here, not 258.
TEST_F(ImageStoreTest, PageCopyNeedsEqualShapesAndReportsBadHandlesAsFive) {
    image_at(2)->pixels[2] = 'Z';
    page_copy(0, 3);
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(image_at(5)->pixels[2], 'Z');  // page 3

    page_copy(-1, 0);
    EXPECT_EQ(take_error(), 5);
    page_copy(0, new_image(10, 10, 13, 1));
    EXPECT_EQ(take_error(), 5);
}

// Releasing everything frees slot 10 onwards: the built-in pictures in 10 and 11 as well as the
// program image in 12. Pages 2 to 9 stay in use.
TEST_F(ImageStoreTest, ReleaseAllKeepsPagesAndBuiltInsGoToo) {
    new_image(4, 4, 13, 1);
    images_release_all();
    for (int32_t slot = 2; slot <= 9; ++slot) EXPECT_TRUE(image_at(slot)->in_use);
    for (int32_t slot = 10; slot <= 12; ++slot) EXPECT_FALSE(image_at(slot)->in_use);
}

// With error 9 pending, each statement returns 0 or does nothing: no slot is taken, dest stays -2,
// and built-in slot 10 is not freed.
TEST_F(ImageStoreTest, StatementsDoNothingWhileAnErrorIsPending) {
    run_state.error_code = 9;
    EXPECT_EQ(new_image(4, 4, 13, 1), 0);
    EXPECT_EQ(copy_image(0, 0, 0), 0);
    set_dest(1);
    free_image(-10, 1);
    EXPECT_EQ(image_store.slots_used, 12);
    EXPECT_EQ(dest_handle(), -2);
    EXPECT_TRUE(image_at(10)->in_use);
}

// The loop runs until slots_used passes ImageBlockRecords, which doubles capacity. Records already
// handed out keep their addresses, so pointers held to dest, display and slot 12 stay valid, and
// page 0's pixels still point into low memory's text area.
TEST_F(ImageStoreTest, TableGrowsPastItsFirstBlockWithoutMovingRecords) {
    const ImageRecord* dest = dest_image();
    const ImageRecord* display = display_image();
    const ImageRecord* first = image_at(12);
    int32_t last = 0;
    while (image_store.slots_used <= ImageBlockRecords) last = new_image(1, 1, 13, 1);
    EXPECT_EQ(last, -ImageBlockRecords);  // the 4097th slot
    EXPECT_EQ(image_store.capacity, 2 * ImageBlockRecords);
    EXPECT_EQ(dest_image(), dest);
    EXPECT_EQ(display_image(), display);
    EXPECT_EQ(image_at(12), first);
    EXPECT_EQ(image_at(2)->pixels, runtime::low_memory() + runtime::TextMemory);
    EXPECT_EQ(dest_handle(), -2);
    EXPECT_TRUE(image_at(ImageBlockRecords)->in_use);
    set_dest(last);
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(dest_image(), image_at(ImageBlockRecords));
}

// Freeing a and then b makes b come back first and a second.
TEST_F(ImageStoreTest, FreedSlotsAreReusedLastInFirstOut) {
    const int32_t a = new_image(2, 2, 13, 1), b = new_image(2, 2, 13, 1);
    free_image(a, 1);
    free_image(b, 1);
    EXPECT_EQ(new_image(2, 2, 13, 1), b);
    EXPECT_EQ(new_image(2, 2, 13, 1), a);
}

}  // namespace
