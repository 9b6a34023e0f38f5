// SCREEN: the start-up screen, refused calls, page switches, mode 13 and the pause of frame
// production around a rebuild.
#include "screen/screen_mode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/run_state.h"
#include "screen/display_sync.h"
#include "screen/image_store.h"
#include "screen/palettes.h"
#include "tests/support/poll.h"
#include "tests/support/screen_startup.h"

namespace {

using namespace screen;
using runtime::run_state;

// Returns the start of the text memory inside low memory; the text pages are expected to lie at
// fixed offsets from this address.
uint8_t* text_memory() {
    return runtime::low_memory() + runtime::TextMemory;
}

class ScreenModeTest : public ::testing::Test {
protected:
    // Every test starts from the start-up screen: eight text pages in slots 2 to 9, with page 0 as
    // destination, source and display.
    void SetUp() override { test_support::start_screen(); }
};

// The handle of an image is its slot number negated, so page 0 in slot 2 is handle -2.
TEST_F(ScreenModeTest, StartUpBuildsEightTextPagesInTheTextMemory) {
    EXPECT_EQ(image_store.page_count, 8);
    for (int32_t p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        // The page list holds slot numbers, not handles; slots 0 and 1 stay empty (checked below),
        // so page p sits in slot p + 2.
        ASSERT_EQ(image_store.pages[p], p + 2);
        const ImageRecord& r = *image_at(p + 2);
        EXPECT_EQ(r.in_use, 1);
        EXPECT_EQ(r.is_text, 1);
        EXPECT_EQ(r.mode, 0);
        EXPECT_EQ(r.width, 80);
        EXPECT_EQ(r.height, 25);
        EXPECT_EQ(r.bytes_per_pixel, 2);
        EXPECT_EQ(r.bits_per_pixel, 16);
        EXPECT_EQ(r.colour_mask, 0xFFFFu);
        EXPECT_EQ(r.font, 16);
        // An 80 x 25 page needs 80 * 25 * 2 = 4000 bytes, and pages start 4096 bytes apart, so
        // page 7 begins at byte 28672.
        EXPECT_EQ(r.pixels, text_memory() + p * 4096);
        EXPECT_EQ(r.flags, ImageScreenPage | ImageOwnsPalette);
        EXPECT_EQ(r.foreground, 7u);
        EXPECT_EQ(r.background, 0u);
        EXPECT_EQ(r.draw_colour, 7u);
        EXPECT_EQ(r.cursor_column, 1);
        EXPECT_EQ(r.cursor_row, 1);
        EXPECT_EQ(r.view_top, 1);
        EXPECT_EQ(r.view_bottom, 24);
        EXPECT_EQ(r.cursor_visible, 0);
        EXPECT_EQ(r.cursor_start, 4);
        EXPECT_EQ(r.cursor_stop, 4);
        EXPECT_EQ(r.wrap_pending, 0);
        EXPECT_EQ(r.print_mode, 3);
        EXPECT_EQ(r.transparent_colour, -1);
        // Only the first 16 palette entries are filled from palette_256; entries 16 to 255 must
        // stay zero.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(r.palette[i], palettes.palette_256[i]);
        for (int i = 16; i < 256; ++i) EXPECT_EQ(r.palette[i], 0u);
        if (p > 0) {
            // Each page has its own palette storage, which matches the ImageOwnsPalette flag
            // checked above.
            EXPECT_NE(r.palette, image_at(2)->palette);
        }
    }
    // Each cell is two bytes: the character (a space, 0x20) then the attribute 0x07, repeated
    // across the whole text memory, not just the pages.
    for (uint32_t i = 0; i < runtime::TextMemorySize; i += 2) {
        ASSERT_EQ(text_memory()[i], 0x20) << i;
        ASSERT_EQ(text_memory()[i + 1], 0x07) << i;
    }
    EXPECT_EQ(dest_handle(), -2);
    EXPECT_EQ(source_handle(), -2);
    EXPECT_EQ(display_handle(), -2);
    EXPECT_EQ(display_image(), image_at(2));
    EXPECT_EQ(screen_state.active_page, 0);
    EXPECT_EQ(screen_state.untouched_screen, 1);
    // slots_used counts slots 0 to 11 even though 0 and 1 hold no image, and free_top is -1.
    EXPECT_EQ(image_store.slots_used, 12);
    EXPECT_FALSE(image_at(0)->in_use);
    EXPECT_FALSE(image_at(1)->in_use);
    EXPECT_EQ(image_store.free_top, -1);
}

// Asking again for mode 0 with the start-up geometry must not rebuild anything: written cells, a
// moved cursor and the page list all survive, and untouched_screen stays 1.
TEST_F(ScreenModeTest, PlainModeZeroAgainChangesNothing) {
    text_memory()[0] = 'K';
    text_memory()[4096 + 10] = 'L';
    image_at(2)->cursor_row = 7;
    // Arguments are mode, active page and visual page in the first, third and fourth places; the
    // last is a bit mask saying which of them the caller gave.
    screen_set(0, 0, 0, 0, 0, ScreenModeGiven);
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(text_memory()[0], 'K');
    EXPECT_EQ(text_memory()[4096 + 10], 'L');
    EXPECT_EQ(image_at(2)->cursor_row, 7);
    for (int32_t p = 0; p < 8; ++p) EXPECT_EQ(image_store.pages[p], p + 2);
    EXPECT_EQ(image_store.slots_used, 12);
    EXPECT_EQ(screen_state.untouched_screen, 1);
}

TEST_F(ScreenModeTest, RefusedCallsLeaveThePagesAlone) {
    struct Case {
        // Each case gives the mode, active and visual pages, the raw mask of given arguments, and
        // the error code screen_set must leave.
        int32_t mode, active, visual, present, error;
    };
    // Negative modes name image handles; these name slots that hold no image, so they fail with a
    // different code from the refused modes and page numbers.
    const Case cases[] = {
        {5, 0, 0, 1, 5},     {14, 0, 0, 1, 5},
        {3, 0, 0, 1, 5},     {6, 0, 0, 1, 5},
        {0, -1, 0, 5, 5},    {0, 0, -1, 9, 5},
        {0, 1, -2, 13, 5},   {-1, 0, 0, 1, 258},
        {-12, 0, 0, 1, 258}, {-0x7FFFFFFF, 0, 0, 1, 258},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        screen_set(c.mode, 0, c.active, c.visual, 0, c.present);
        EXPECT_EQ(run_state.error_code, c.error);
        // Cleared by hand so that each case checks only the error its own call produced.
        run_state.error_code = 0;
        EXPECT_EQ(image_store.page_count, 8);
        EXPECT_EQ(image_store.slots_used, 12);
        EXPECT_EQ(dest_handle(), -2);
        EXPECT_EQ(source_handle(), -2);
        EXPECT_EQ(display_handle(), -2);
        EXPECT_EQ(image_at(2)->mode, 0);
    }
    // Even a refused call counts as touching the screen.
    EXPECT_EQ(screen_state.untouched_screen, 0);
}

// Giving only the active page also makes it the visual page, and the page's colours and text view
// return to their defaults.
TEST_F(ScreenModeTest, ActivePageAloneIsAlsoShownAndStartsWithDefaultColours) {
    ImageRecord& page1 = *image_at(3);
    page1.foreground = 30;
    page1.background = 4;
    page1.view_top = 5;
    page1.view_bottom = 10;
    page1.cursor_row = 25;
    // Set to 1 beforehand so that the check below shows the page switch clearing it.
    display_sync.frame_compare_valid = 1;
    screen_set(0, 0, 1, 0, 0, ScreenActiveGiven);
    EXPECT_EQ(dest_handle(), -3);
    EXPECT_EQ(source_handle(), -3);
    EXPECT_EQ(display_handle(), -3);
    EXPECT_EQ(page1.foreground, 7u);
    EXPECT_EQ(page1.background, 0u);
    EXPECT_EQ(page1.draw_colour, 7u);
    EXPECT_EQ(page1.view_top, 1);
    EXPECT_EQ(page1.view_bottom, 24);
    EXPECT_EQ(page1.cursor_row, 25);  // still on the screen, so it stays
    EXPECT_EQ(screen_state.active_page, 1);
    // A different page is now shown, so the previous frame comparison no longer holds.
    EXPECT_EQ(display_sync.frame_compare_valid, 0);
    EXPECT_EQ(screen_state.untouched_screen, 0);
}

TEST_F(ScreenModeTest, WritesToPageZeroWhilePageOneIsShown) {
    // With both pages given, writing goes to page 0 (handle -2) while page 1 (handle -3) is
    // displayed.
    screen_set(0, 0, 0, 1, 0, ScreenActiveGiven | ScreenVisualGiven);
    EXPECT_EQ(dest_handle(), -2);
    EXPECT_EQ(source_handle(), -2);
    EXPECT_EQ(display_handle(), -3);
    EXPECT_EQ(screen_state.active_page, 0);
}

// Switching only the visual page changes what is displayed, without clearing or moving the cells
// of either page.
TEST_F(ScreenModeTest, VisualPageSwitchKeepsTheCells) {
    text_memory()[4096] = 'V';
    screen_set(0, 0, 0, 1, 0, ScreenVisualGiven);
    EXPECT_EQ(display_handle(), -3);
    EXPECT_EQ(dest_handle(), -2);
    EXPECT_EQ(text_memory()[4096], 'V');
}

// Mode 13 has a single 320 x 200 page placed at the mode 13 memory instead of the text memory.
TEST_F(ScreenModeTest, ModeThirteenIsOnePageOverTheModeThirteenMemory) {
    screen_set(13, 0, 0, 0, 0, ScreenModeGiven);
    ASSERT_EQ(run_state.error_code, 0);
    EXPECT_EQ(image_store.page_count, 1);
    const ImageRecord& r = *dest_image();
    EXPECT_EQ(r.pixels, runtime::low_memory() + runtime::Mode13Memory);
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 200);
    EXPECT_EQ(r.foreground, 15u);
    EXPECT_EQ(r.font, 8);
    // 200 pixel rows with an 8-pixel font give 25 text rows, so the view ends at row 24.
    EXPECT_EQ(r.view_bottom, 24);
    EXPECT_EQ(r.flags, ImageScreenPage | ImageOwnsPalette);
    EXPECT_EQ(display_image(), dest_image());
    EXPECT_EQ(source_handle(), dest_handle());
    EXPECT_EQ(r.palette[255], 0xFF000000u);
    // The eight text pages must be released; the new page may have reused one of their slots, so
    // that slot is skipped.
    for (int32_t slot = 2; slot <= 9; ++slot) {
        if (slot != -dest_handle()) {
            EXPECT_FALSE(image_at(slot)->in_use) << slot;
        }
    }
    EXPECT_EQ(screen_state.untouched_screen, 0);
}

TEST_F(ScreenModeTest, BackToModeZeroRefillsTheTextMemory) {
    // Fills every byte with 0x41, so the refill below can be seen to overwrite both characters and
    // attributes.
    std::memset(text_memory(), 0x41, runtime::TextMemorySize);
    screen_set(12, 0, 0, 0, 0, ScreenModeGiven);  // 80 x 30 cells: not a text geometry
    screen_set(0, 0, 0, 0, 0, ScreenModeGiven);
    ASSERT_EQ(run_state.error_code, 0);
    EXPECT_EQ(image_store.page_count, 8);
    EXPECT_EQ(image_at(image_store.pages[1])->pixels, text_memory() + 4096);
    for (uint32_t i = 0; i < runtime::TextMemorySize; i += 2) {
        ASSERT_EQ(text_memory()[i], 0x20) << i;
        ASSERT_EQ(text_memory()[i + 1], 0x07) << i;
    }
}

// Mode 13 is followed by 40-column text, and each 40 x 25 page needs 40 * 25 * 2 = 2000 bytes, so
// pages start 2048 bytes apart.
TEST_F(ScreenModeTest, ModeZeroAfterModeThirteenKeepsItsFortyByTwentyFiveCells) {
    screen_set(13, 0, 0, 0, 0, ScreenModeGiven);
    screen_set(0, 0, 0, 0, 0, ScreenModeGiven);
    const ImageRecord& r = *dest_image();
    EXPECT_EQ(r.width, 40);
    EXPECT_EQ(r.height, 25);
    EXPECT_EQ(r.font, 17);
    EXPECT_EQ(image_at(image_store.pages[1])->pixels, text_memory() + 2048);
}

TEST_F(ScreenModeTest, ColoursResetFollowsTheMode) {
    struct Case {
        int32_t mode;
        uint32_t foreground, background;
    };
    // The defaults depend on the image's mode, and draw_colour always takes the new foreground.
    for (Case c : {Case{0, 7, 0}, Case{1, 3, 0}, Case{10, 3, 0}, Case{2, 1, 0}, Case{11, 1, 0},
                   Case{13, 15, 0}, Case{32, 0xFFFFFFFF, 0xFF000000}}) {
        SCOPED_TRACE(c.mode);
        // A small image in each mode becomes the destination so that colours_reset acts on it; 99
        // and 98 show that the old colours get overwritten.
        set_dest(new_image(8, 8, c.mode, 1));
        dest_image()->foreground = 99;
        dest_image()->background = 98;
        colours_reset();
        EXPECT_EQ(dest_image()->foreground, c.foreground);
        EXPECT_EQ(dest_image()->background, c.background);
        EXPECT_EQ(dest_image()->draw_colour, c.foreground);
    }
}

// A graphics page made active carries on where the previous active page left the view,
// window and pen, so drawing continues with the same coordinates.
TEST_F(ScreenModeTest, ActivePageSwitchCarriesTheGraphicsStateOver) {
    // Mode 7 is used because it is a graphics mode with at least two pages, so page 1 exists to
    // switch to.
    screen_set(7, 0, 0, 0, 0, ScreenModeGiven);
    ImageRecord& page0 = *dest_image();
    page0.clip_x1 = 10, page0.clip_y1 = 11, page0.clip_x2 = 200, page0.clip_y2 = 150;
    page0.view_origin_x = 10, page0.view_origin_y = 11;
    page0.pen_x = 33.5f, page0.pen_y = 44.25f;
    page0.coord_state = 2;
    page0.window_scale_x = 2.5f, page0.window_scale_y = -0.5f;
    page0.window_offset_x = 7.0f, page0.window_offset_y = 8.0f;
    page0.window_x1 = -1.0f, page0.window_y1 = -2.0f;
    page0.window_x2 = 3.0f, page0.window_y2 = 4.0f;
    page0.draw_angle = 90.0, page0.draw_scale = 3.0;

    // Giving only the active page copies the clip rectangle, view origin, pen, coordinate state,
    // window mapping, draw angle and draw scale from page 0 to page 1.
    screen_set(0, 0, 1, 0, 0, ScreenActiveGiven);
    ASSERT_EQ(run_state.error_code, 0);
    ImageRecord& page1 = *dest_image();
    ASSERT_NE(&page1, &page0);
    EXPECT_EQ(page1.clip_x1, 10);
    EXPECT_EQ(page1.clip_y1, 11);
    EXPECT_EQ(page1.clip_x2, 200);
    EXPECT_EQ(page1.clip_y2, 150);
    EXPECT_EQ(page1.view_origin_x, 10);
    EXPECT_EQ(page1.view_origin_y, 11);
    EXPECT_EQ(page1.pen_x, 33.5f);
    EXPECT_EQ(page1.pen_y, 44.25f);
    EXPECT_EQ(page1.coord_state, 2);
    EXPECT_EQ(page1.window_scale_x, 2.5f);
    EXPECT_EQ(page1.window_scale_y, -0.5f);
    EXPECT_EQ(page1.window_offset_x, 7.0f);
    EXPECT_EQ(page1.window_offset_y, 8.0f);
    EXPECT_EQ(page1.window_x1, -1.0f);
    EXPECT_EQ(page1.window_y1, -2.0f);
    EXPECT_EQ(page1.window_x2, 3.0f);
    EXPECT_EQ(page1.window_y2, 4.0f);
    EXPECT_EQ(page1.draw_angle, 90.0);
    EXPECT_EQ(page1.draw_scale, 3.0);
    EXPECT_EQ(screen_state.active_page, 1);

    // And back: page 0 takes what page 1 has now.
    page1.pen_x = 1.0f;
    // The copy runs from the page being left to the page being entered, whichever way the switch
    // goes.
    screen_set(0, 0, 0, 0, 0, ScreenActiveGiven);
    EXPECT_EQ(page0.pen_x, 1.0f);
    EXPECT_EQ(screen_state.active_page, 0);
}

// Passing an image handle as the mode makes that image page 0 of a one-page screen, without
// copying its pixels.
TEST_F(ScreenModeTest, AnImageBecomesTheScreenAndLivesOnAfterIt) {
    const int32_t handle = new_image(320, 200, 13, 1);
    const int32_t slot = -handle;
    ImageRecord& image = *image_at(slot);
    image.pixels[5] = 9;
    // The image keeps its slot and handle while it is the screen, and the eight text pages are
    // released.
    screen_set(handle, 0, 0, 0, 0, ScreenModeGiven);
    ASSERT_EQ(run_state.error_code, 0);
    EXPECT_EQ(image_store.pages[0], slot);
    EXPECT_EQ(image_store.page_count, 1);
    EXPECT_EQ(screen_state.borrowed_page0, 1);
    EXPECT_EQ(image.flags & ImageScreenPage, ImageScreenPage);
    EXPECT_EQ(dest_handle(), handle);
    EXPECT_EQ(source_handle(), handle);
    EXPECT_EQ(display_handle(), handle);
    for (int32_t text_page = 2; text_page <= 9; ++text_page)
        EXPECT_FALSE(image_at(text_page)->in_use) << text_page;
    // Further pages follow the borrowed one and share its colours.
    set_dest(1);
    const ImageRecord& page1 = *dest_image();
    EXPECT_EQ(page1.mode, 13);
    EXPECT_EQ(page1.width, 320);
    EXPECT_EQ(page1.palette, image.palette);
    // While it is the screen it cannot be freed.
    free_image(handle, 1);
    EXPECT_EQ(run_state.error_code, 5);
    run_state.error_code = 0;

    // A later rebuild hands the image back as an ordinary image: in use, its screen-page flag
    // cleared and its pixels untouched, so it can then be freed.
    screen_set(0, 0, 0, 0, 0, ScreenModeGiven);
    ASSERT_EQ(run_state.error_code, 0);
    EXPECT_EQ(screen_state.borrowed_page0, 0);
    EXPECT_EQ(image.in_use, 1);
    EXPECT_EQ(image.flags & ImageScreenPage, 0u);
    EXPECT_EQ(image.pixels[5], 9);
    EXPECT_EQ(image_at(image_store.pages[0])->mode, 0);
    free_image(handle, 1);
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_FALSE(image.in_use);
}

// A page of the screen cannot become page 0 of a new one: building it releases every page,
// that one too, and page 0 would be left on a freed slot.
TEST_F(ScreenModeTest, APageOfTheScreenIsRefusedAsTheScreen) {
    // The handle of text page 1 in slot 3 is -3.
    const int32_t text_page1 = -image_store.pages[1];
    screen_set(text_page1, 0, 0, 0, 0, ScreenModeGiven);
    EXPECT_EQ(run_state.error_code, 5);
    run_state.error_code = 0;
    EXPECT_EQ(image_store.page_count, 8);
    for (int32_t p = 0; p < 8; ++p) EXPECT_EQ(image_store.pages[p], p + 2);
    EXPECT_TRUE(image_at(3)->in_use);
    EXPECT_EQ(display_handle(), -2);

    screen_set(13, 0, 0, 0, 0, ScreenModeGiven);
    // Mode 13 starts with one page, so asking for page 2 makes a new one in a fresh slot.
    set_dest(2);  // a graphics page made on demand
    const int32_t graphics_page2 = dest_handle();
    screen_set(graphics_page2, 0, 0, 0, 0, ScreenModeGiven);
    EXPECT_EQ(run_state.error_code, 5);
    run_state.error_code = 0;
    EXPECT_TRUE(image_at(-graphics_page2)->in_use);
    EXPECT_EQ(image_at(image_store.pages[0])->mode, 13);

    // Page 0 itself names the screen that already is: nothing changes.
    screen_set(-image_store.pages[0], 0, 0, 0, 0, ScreenModeGiven);
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(image_at(image_store.pages[0])->mode, 13);
}

// The text screen WIDTH asks for, from the screen before it; the expected geometry follows
// the rules of the text modes (40 columns double the cell width; 43 rows use the 8 x 14
// cells, 50 rows the 8 x 8 ones; 80 x 25 and 40 x 25 pages sit 4096 and 2048 bytes apart).
TEST_F(ScreenModeTest, WidthRequestsBuildTheTextScreenByTheGeometryRules) {
    struct Geometry {
        // A -1 in a request field means that value is not given; the other two then decide it.
        int32_t columns, rows, font;
    };
    struct Case {
        const char* name;
        Geometry before;  // asked for in full first; {0, 0, 0} keeps the start-up screen
        Geometry request;
        Geometry built;
        // Equals columns * rows * 2, for example 40 * 43 * 2 = 3440.
        int32_t page_spacing;  // bytes between pages in the text memory
        // At 132 x 60 a page takes 15840 bytes, and only pages 0 to 3 lie in the text memory;
        // pages 4 to 7 get storage of their own.
        int32_t pages_in_text_memory;
    };
    // At 40 columns the font number is one above the 80-column font for the same rows (16 to 17,
    // 14 to 15, 8 to 9).
    const Case cases[] = {
        {"40 columns", {0, 0, 0}, {40, -1, -1}, {40, 25, 17}, 2048, 8},
        {"50 rows", {0, 0, 0}, {-1, 50, -1}, {80, 50, 8}, 8000, 8},
        {"43 rows keep 40 columns", {40, 25, 17}, {-1, 43, -1}, {40, 43, 15}, 3440, 8},
        {"80 columns keep 43 rows", {40, 43, 15}, {80, -1, -1}, {80, 43, 14}, 6880, 8},
        {"40 columns keep 50 rows", {80, 50, 8}, {40, -1, -1}, {40, 50, 9}, 4000, 8},
        {"both, font by the rules", {0, 0, 0}, {40, 43, -1}, {40, 43, 15}, 3440, 8},
        {"80 x 25 is always font 16", {0, 0, 0}, {80, 25, 8}, {80, 25, 16}, 4096, 8},
        {"all three as asked", {0, 0, 0}, {132, 60, 8}, {132, 60, 8}, 15840, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::start_screen();
        if (c.before.columns != 0) {
            // The earlier geometry is built through a full mode 0 call, so the request under test
            // starts from that screen.
            request_text_geometry(c.before.columns, c.before.rows, c.before.font);
            screen_set(0, 0, 0, 0, 0, ScreenModeGiven);
        }
        // The marker shows that the pending request forces a rebuild even though the mode stays 0.
        text_memory()[0] = 'X';
        request_text_geometry(c.request.columns, c.request.rows, c.request.font);
        // The request alone clears untouched_screen, before any screen_set.
        EXPECT_EQ(screen_state.untouched_screen, 0);
        screen_set(0, 0, 0, 0, 0, ScreenModeGiven);
        ASSERT_EQ(run_state.error_code, 0);
        EXPECT_EQ(text_memory()[0], ' ');  // a new screen, even in the same mode
        for (int32_t p = 0; p < 8; ++p) {
            SCOPED_TRACE(p);
            const ImageRecord& page = *image_at(image_store.pages[p]);
            EXPECT_EQ(page.width, c.built.columns);
            EXPECT_EQ(page.height, c.built.rows);
            EXPECT_EQ(page.font, c.built.font);
            // The last text row is one less than the row count, for example row 24 of 25.
            EXPECT_EQ(page.view_bottom, c.built.rows - 1);
            if (p < c.pages_in_text_memory) {
                EXPECT_EQ(page.pixels, text_memory() + p * c.page_spacing);
                EXPECT_EQ(page.flags & ImageOwnsPixels, 0u);
            } else {
                EXPECT_EQ(page.flags & ImageOwnsPixels, ImageOwnsPixels);
                EXPECT_EQ(page.pixels[0], 0x20);
                EXPECT_EQ(page.pixels[1], 0x07);
            }
        }
        // The request was used up: the same mode again keeps the screen.
        text_memory()[0] = 'Y';
        screen_set(0, 0, 0, 0, 0, ScreenModeGiven);
        EXPECT_EQ(text_memory()[0], 'Y');
    }
}

// Each request is refused with error 5, and the stored request is reset to -1 in all three fields.
TEST_F(ScreenModeTest, WidthRequestsOutOfRangeAreRefusedAndLeaveNothingPending) {
    struct Case {
        int32_t columns, rows, font;
    };
    // Refused cases include counts of 0 or 256, -2, a font given with only one of columns or rows,
    // and fonts 10 and 33 at 80 x 25.
    const Case cases[] = {{0, -1, -1}, {256, -1, -1}, {-1, 0, -1},  {-1, 256, -1}, {-2, -1, -1},
                          {80, -1, 8}, {-1, 25, 16},  {80, 25, 10}, {80, 25, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << ", " << c.rows << ", " << c.font);
        request_text_geometry(c.columns, c.rows, c.font);
        EXPECT_EQ(run_state.error_code, 5);
        run_state.error_code = 0;
        for (int32_t r : screen_state.geometry_request) EXPECT_EQ(r, -1);
    }
    // The 'K' survives, so no refused request was left waiting to force a rebuild.
    text_memory()[0] = 'K';
    screen_set(0, 0, 0, 0, 0, ScreenModeGiven);
    EXPECT_EQ(text_memory()[0], 'K');
}

// Frame production's side of the handshake, for tests: answers a pause request with 2 and
// rings.
class FakeFrameProducer {
public:
    // Answers a pause request by moving display_pause from 1 to 2, then rings so a waiting rebuild
    // wakes and sees the answer.
    FakeFrameProducer()
        : thread_([this] {
              while (!stop_) {
                  int32_t one = 1;
                  // compare_exchange_strong overwrites `one` on failure, so it is set to 1 again
                  // on each pass of the loop.
                  if (display_sync.display_pause.compare_exchange_strong(one, 2)) {
                      ++answers_;
                      runtime::ring_nappers();
                  }
                  // Yields instead of sleeping, so a request is answered soon after it is made.
                  std::this_thread::yield();
              }
          }) {}
    // The thread reads members of this object, so it must be stopped and joined before they are
    // destroyed.
    ~FakeFrameProducer() {
        stop_ = true;
        thread_.join();
    }
    int answers() const { return answers_; }

private:
    std::atomic<bool> stop_{false};
    // Atomic because the producer thread writes it while the test thread reads it.
    std::atomic<int> answers_{0};
    std::thread thread_;
};

// With frames running, the rebuild asks for a pause, waits for the single answer, and sets
// display_pause back to 0 when done.
TEST_F(ScreenModeTest, RebuildPausesRunningFrameProductionAndReleasesIt) {
    run_state.display_running = 1;
    {
        FakeFrameProducer producer;
        screen_set(13, 0, 0, 0, 0, ScreenModeGiven);
        // The producer is destroyed at the closing brace, so its thread no longer touches
        // display_pause when the checks below run.
        EXPECT_EQ(producer.answers(), 1);
    }
    EXPECT_EQ(display_sync.display_pause, 0);
    EXPECT_EQ(dest_image()->mode, 13);
}

// There are two cases: frames not running at all, and running with auto_display at 0; neither may
// ask for a pause.
TEST_F(ScreenModeTest, NoPauseBeforeFramesRunOrWhileTheyAreOff) {
    for (int32_t running : {0, 1}) {
        run_state.display_running = running;
        run_state.auto_display = running ? 0 : 1;
        // A producer stands by to answer, so a pause wrongly asked for comes back asked.
        FakeFrameProducer producer;
        // pause_frame_production returns false when it does not ask, and display_pause stays 0.
        EXPECT_FALSE(pause_frame_production()) << running;
        EXPECT_EQ(display_sync.display_pause, 0) << running;
        screen_set(running ? 13 : 12, 0, 0, 0, 0, ScreenModeGiven);
        EXPECT_EQ(producer.answers(), 0) << running;
        EXPECT_EQ(dest_image()->mode, running ? 13 : 12);
    }
}

// SCREEN 13 on a thread of its own while frames run; frame production's side is played by
// the test.
class RebuildOnItsOwnThread {
public:
    // screen_set runs on a second thread so the test can play frame production's side while the
    // call waits.
    RebuildOnItsOwnThread()
        : thread_([this] {
              screen_set(13, 0, 0, 0, 0, ScreenModeGiven);
              done_ = true;
          }) {}
    // Joins, so the test cannot finish while the rebuild is still running.
    ~RebuildOnItsOwnThread() { thread_.join(); }
    bool done() const { return done_; }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// A pass held up (by a modal alert, say) may still be reading the pages: the rebuild must
// wait for its answer however long it takes, not free the pages under it.
TEST_F(ScreenModeTest, RebuildWaitsForAStalledPassToAnswer) {
    // Waits until the pause request is visible, then holds back the answer for 1.5 seconds to show
    // that no time limit releases the rebuild.
    run_state.display_running = 1;
    const ImageRecord* old_page0 = image_at(2);
    RebuildOnItsOwnThread rebuild;
    ASSERT_TRUE(test_support::eventually([] { return display_sync.display_pause == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(rebuild.done());
    // The old page 0 is still in use and on display, so nothing was freed before the answer came.
    EXPECT_EQ(old_page0->in_use, 1);
    EXPECT_EQ(display_image(), old_page0);

    display_sync.display_pause = 2;  // the pass ends and answers
    // Writing 2 alone is not enough; ring_nappers wakes the rebuild so it reads the answer.
    runtime::ring_nappers();
    ASSERT_TRUE(test_support::eventually([&] { return rebuild.done(); }));
    EXPECT_EQ(image_at(image_store.pages[0])->mode, 13);
    EXPECT_EQ(display_sync.display_pause, 0);
}

// Frame production answers no more once the exit sequence runs (on the housekeeping thread)
// or once its last requested frame turned auto_display off: the rebuild goes on then.
TEST_F(ScreenModeTest, RebuildStopsWaitingWhenFramesEndOrTheProcessEnds) {
    for (const bool by_stop : {true, false}) {
        SCOPED_TRACE(by_stop ? "stop requested" : "auto_display off");
        test_support::start_screen();
        run_state.display_running = 1;
        // auto_display starts at -1 so that the pause is still asked for; turning it to 0 later
        // ends the wait.
        if (!by_stop) run_state.auto_display = -1;
        RebuildOnItsOwnThread rebuild;
        ASSERT_TRUE(test_support::eventually([] { return display_sync.display_pause == 1; }));
        if (by_stop) {
            run_state.stop_requested = 1;
        } else {
            run_state.auto_display = 0;
        }
        // Wakes the waiting rebuild so it sees stop_requested or the new auto_display and goes on
        // without an answer.
        runtime::ring_nappers();
        ASSERT_TRUE(test_support::eventually([&] { return rebuild.done(); }));
        EXPECT_EQ(image_at(image_store.pages[0])->mode, 13);
    }
}

}  // namespace
