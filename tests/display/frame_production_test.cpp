// Frame production on the run-time tables as start-up leaves them: what a pass publishes,
// which cells it draws, blinking, the cursor, and the handshakes with other threads.
#include "display/frame_production.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/frame_ring.h"
#include "display/picture_stale.h"
#include "display/shared_words.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/run_state.h"
#include "screen/display_sync.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "screen/palettes.h"
#include "tests/support/screen_startup.h"
#include "values/clock.h"

namespace {

using namespace display;
using runtime::run_state;

// Texts of every message box captioned "Alert" that the code under test raises; SetUp clears it so
// each test sees only its own alerts.
std::vector<std::string> alerts;

// Installed in SetUp in place of a real message box: it keeps only "Alert" texts and answers IDOK,
// so the producer carries on as if the box had been dismissed.
int32_t record_box(const char* text, const char* caption, uint32_t) {
    if (std::string(caption) == "Alert") alerts.push_back(text);
    return runtime::IDOK;
}

// The display image that start-up leaves selected; put_cell writes into it and expected_cell reads
// its palette, so both see the same record the producer draws from.
screen::ImageRecord& page() {
    return *screen::display_image();
}

// A text cell is two bytes stored as one 16-bit word, attribute in the high byte and character in
// the low byte, at (row * width + column) * 2; writing through shared_store goes by the same
// shared-word path the producer reads.
void put_cell(int32_t column, int32_t row, uint8_t c, uint8_t a) {
    uint8_t* at = page().pixels + (size_t(row) * page().width + column) * 2;
    runtime::shared_store(reinterpret_cast<uint16_t*>(at), uint16_t(a << 8 | c));
}

// The blink phase is tick >> 3 as the tests use it, so ticks 0 to 7 are phase 0, 8 to 15 phase 1,
// 16 to 23 phase 0 again.
void set_tick(int32_t tick) {
    run_state.frame_tick = tick;
}

// The 8 x 16 picture a cell must have: glyph ink in the foreground entry, the rest in the
// background entry, a blinking character hidden in blink phase 1.
std::vector<uint32_t> expected_cell(uint8_t c, uint8_t a, int32_t phase) {
    // Attribute bits 4 to 6 pick the background entry, bits 0 to 3 the foreground, and bit 7 makes
    // the character blink; for 0x1F that is background 1 and foreground 15.
    const uint32_t* palette = page().palette;
    const uint32_t bg = palette[(a >> 4) & 7];
    // For a blinking attribute in phase 1 the foreground becomes the background, so the glyph
    // disappears; 0xF0 gives foreground 0 in phase 0 and entry 7, the same as its background, in
    // phase 1.
    const uint32_t fg = ((a & 0x80) && phase) ? bg : palette[a & 15];
    std::vector<uint32_t> out;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            out.push_back(screen::fonts.font_8x16[c * 128 + y * 8 + x] ? fg : bg);
    return out;
}

// Copies one cell's rectangle out of a taken frame, row by row, using f.width as the row stride;
// the defaults fit the 8 x 16 font of the start-up screen.
std::vector<uint32_t> cell_pixels(const TakenFrame& f, int32_t column, int32_t row,
                                  int32_t cell_width = 8, int32_t cell_height = 16) {
    std::vector<uint32_t> out;
    for (int y = 0; y < cell_height; ++y)
        for (int x = 0; x < cell_width; ++x)
            out.push_back(
                f.pixels[size_t(row * cell_height + y) * f.width + column * cell_width + x]);
    return out;
}

// Pixel rectangles (in cells) where two frames differ.
std::vector<std::pair<int, int>> differing_cells(const TakenFrame& a, const TakenFrame& b) {
    std::vector<std::pair<int, int>> out;
    // Walks the 80 x 25 cells of a 640 x 400 frame and lists each (column, row) whose pixels
    // differ, so a test can tell exactly which cells a pass redrew.
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column)
            if (cell_pixels(a, column, row) != cell_pixels(b, column, row))
                out.emplace_back(column, row);
    return out;
}

class FrameProduction : public ::testing::Test {
protected:
    void SetUp() override {
        // Start-up first, then the ring, the producer's state and the shared words, so every test
        // starts with nothing shown and the next frame numbered 1; looping tests call SetUp again
        // to give each case the same start.
        test_support::start_screen();
        frame_ring_reset();
        frame_production_reset();
        display_shared_reset();
        alerts.clear();
        runtime::set_message_box_handler(record_box);
    }
    // Puts back the default handler so record_box does not outlive the fixture.
    void TearDown() override { runtime::set_message_box_handler(nullptr); }

    // A pass, then the window's pick: the frame it would show now.
    TakenFrame pass() {
        // frame_produce is the producer's pass; take_newest_frame is the window's side, which
        // marks the newest ready frame as shown and becomes the base of the next incremental
        // frame.
        frame_produce();
        return take_newest_frame();
    }
};

TEST_F(FrameProduction, FirstPassDrawsEverythingAndPublishesFrameOne) {
    put_cell(0, 0, 'A', 0x07);
    frame_produce();
    // picture_take_stale clears the flag as it reads it, so it answers true once per published
    // picture.
    EXPECT_TRUE(picture_take_stale());  // the window is told a new picture waits
    EXPECT_EQ(frame_ring.last_frame_number, 1);
    EXPECT_EQ(frame_ring.next_frame_number, 2);
    EXPECT_EQ(frame_ring.frame_done, 1);
    EXPECT_EQ(screen::display_sync.frame_compare_valid, 1);
    const TakenFrame f = take_newest_frame();
    ASSERT_EQ(f.number, 1);
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 400);
    EXPECT_EQ(display_shared.last_frame_width, 640);
    EXPECT_EQ(display_shared.last_frame_height, 400);
    EXPECT_EQ(cell_pixels(f, 0, 0), expected_cell('A', 0x07, 0));
    EXPECT_EQ(cell_pixels(f, 79, 24), expected_cell(' ', 0x07, 0));
    // The top-left pixel of 'A' is background, entry 0 of the start-up palette.
    EXPECT_EQ(f.pixels[0], 0xFF000000u);
}

TEST_F(FrameProduction, UnchangedPassPublishesNothingButAdvancesTheFrameNumber) {
    frame_produce();
    // Clears the first pass's flag so the next check sees only what the second pass did.
    picture_take_stale();
    frame_produce();
    EXPECT_FALSE(picture_take_stale());
    EXPECT_EQ(frame_ring.last_frame_number, 2);
    EXPECT_EQ(frame_ring.next_frame_number, 3);
    // With no window pick in between, frame 1 stays ready; frame 2 was numbered but its buffer
    // went back, leaving two of the three frames free.
    int ready = 0, free_frames = 0;
    for (const SoftwareFrame& frame : frame_ring.frames) {
        if (frame.state == FrameReady) {
            ++ready;
            EXPECT_EQ(frame.number, 1);
        }
        if (frame.state == FrameFree) ++free_frames;
    }
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(free_frames, 2);  // frame 2 was taken and given back
}

TEST_F(FrameProduction, OneCellChangeRedrawsOnlyThatCell) {
    const TakenFrame first = pass();
    put_cell(5, 3, 'Q', 0x1F);
    const TakenFrame second = pass();
    ASSERT_EQ(second.number, 2);
    // Only the changed cell differs, so the other 1999 cells were left as they were.
    EXPECT_EQ(differing_cells(first, second), (std::vector<std::pair<int, int>>{{5, 3}}));
    EXPECT_EQ(cell_pixels(second, 5, 3), expected_cell('Q', 0x1F, 0));
}

// The frame the window shows after a pick.
const SoftwareFrame& shown_frame() {
    // Falls back to frames[0] when no frame is shown, so callers always get a frame to read.
    for (const SoftwareFrame& frame : frame_ring.frames)
        if (frame.state == FrameShown) return frame;
    return frame_ring.frames[0];
}

// The window uploads only the rectangle a frame drew over a copy of the frame it shows.
TEST_F(FrameProduction, AFrameTellsWhichFrameItCopiedAndTheRectangleItDrewOver) {
    pass();
    EXPECT_EQ(shown_frame().change.base_number, 0);  // the first frame is drawn whole
    put_cell(5, 3, 'Q', 0x1F);
    put_cell(9, 7, 'R', 0x1F);
    pass();
    const FrameChange& change = shown_frame().change;
    EXPECT_EQ(change.base_number, 1);
    // Cells 5 to 9 across (8 pixels each) and rows 3 to 7 down (16 pixels each).
    EXPECT_EQ(change.x1, 40);
    EXPECT_EQ(change.x2, 79);
    EXPECT_EQ(change.y1, 48);
    EXPECT_EQ(change.y2, 127);

    // A palette change alters every cell's colours, so the next frame is drawn whole and names no
    // base frame.
    runtime::shared_store(&page().palette[1], 0xFF102030u);  // every cell drawn anew, on no copy
    pass();
    EXPECT_EQ(shown_frame().change.base_number, 0);
}

TEST_F(FrameProduction, UnchangedCellsKeepTheBasePicturePixels) {
    pass();
    // Mark a pixel of the shown frame: an incremental frame copies it, a full one would not.
    for (SoftwareFrame& frame : frame_ring.frames)
        if (frame.state == FrameShown) frame.pixels[200 * 640 + 300] = 0x12345678;
    put_cell(0, 0, 'x', 0x07);
    const TakenFrame f = pass();
    EXPECT_EQ(f.pixels[200 * 640 + 300], 0x12345678u);
}

TEST_F(FrameProduction, PaletteChangeRedrawsEveryCell) {
    pass();
    for (SoftwareFrame& frame : frame_ring.frames)
        if (frame.state == FrameShown) frame.pixels[200 * 640 + 300] = 0x12345678;
    // No cell uses entry 9, yet the whole picture is redrawn and the mark is replaced by the
    // cell's own background.
    runtime::shared_store(&page().palette[9], 0xFF010203u);  // an entry no cell uses
    const TakenFrame f = pass();
    EXPECT_EQ(f.number, 2);
    EXPECT_EQ(f.pixels[200 * 640 + 300], 0xFF000000u);
}

TEST_F(FrameProduction, AttributesPickForegroundAndBackgroundEntries) {
    struct Case {
        uint8_t attribute;
        int32_t tick;
    };
    // 0xF0 at tick 8 is a blinking cell in phase 1, so it shows no glyph; 0x07 at tick 8 has no
    // blink bit and looks as it does at tick 0.
    for (const Case c : {Case{0x07, 0}, Case{0x1F, 0}, Case{0x70, 0}, Case{0xF0, 0}, Case{0xF0, 8},
                         Case{0x07, 8}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.attribute) << " tick " << c.tick);
        SetUp();
        set_tick(c.tick);
        put_cell(10, 10, 'A', c.attribute);
        const TakenFrame f = pass();
        // c.tick >> 3 turns tick 0 into phase 0 and tick 8 into phase 1.
        EXPECT_EQ(cell_pixels(f, 10, 10), expected_cell('A', c.attribute, c.tick >> 3));
    }
    // 0xF0 in blink phase 1 is a plain cell of entry 7.
    const std::vector<uint32_t> plain(128, page().palette[7]);
    EXPECT_EQ(expected_cell('A', 0xF0, 1), plain);
}

TEST_F(FrameProduction, BlinkingCellAlternatesEveryEightSlots) {
    // 0x8E is blinking, background entry 0, foreground entry 14.
    put_cell(2, 2, 'B', 0x8E);
    std::vector<std::vector<uint32_t>> seen;
    for (int32_t tick = 0; tick < 32; ++tick) {
        set_tick(tick);
        seen.push_back(cell_pixels(pass(), 2, 2));
    }
    for (int32_t tick = 0; tick < 32; ++tick)
        EXPECT_EQ(seen[tick], expected_cell('B', 0x8E, (tick >> 3) & 1)) << tick;
    EXPECT_NE(seen[0], seen[8]);
}

TEST_F(FrameProduction, CursorShowsExactlyWhileBlinkingCharactersAreHidden) {
    page().cursor_visible = 1;
    // Cursor coordinates count from 1: column 4, row 2 puts the cursor on cell (3, 1).
    runtime::shared_store<int16_t>(&page().cursor_column, 4);
    runtime::shared_store<int16_t>(&page().cursor_row, 2);
    put_cell(3, 1, 'C', 0x02);
    set_tick(0);
    EXPECT_EQ(cell_pixels(pass(), 3, 1), expected_cell('C', 0x02, 0));
    set_tick(8);
    std::vector<uint32_t> with_cursor = expected_cell('C', 0x02, 1);
    // The default cursor covers only pixel row 14 of the cell and is painted in the cell's
    // foreground entry, here 2; 0x02 does not blink, so phase 1 leaves the glyph itself unchanged.
    for (int x = 0; x < 8; ++x) with_cursor[14 * 8 + x] = page().palette[2];  // default: row 14
    EXPECT_EQ(cell_pixels(pass(), 3, 1), with_cursor);
    set_tick(16);
    EXPECT_EQ(cell_pixels(pass(), 3, 1), expected_cell('C', 0x02, 0));
}

TEST_F(FrameProduction, CursorMovedOntoAnUnchangedCellWaitsForThePhase) {
    page().cursor_visible = 1;
    runtime::shared_store<int16_t>(&page().cursor_column, 1);
    runtime::shared_store<int16_t>(&page().cursor_row, 1);
    // The cursor at (1, 1) sits on cell (0, 0) and is drawn because tick 8 is phase 1.
    set_tick(8);
    TakenFrame f = pass();
    const std::vector<uint32_t> blank = expected_cell(' ', 0x07, 0);
    EXPECT_NE(cell_pixels(f, 0, 0), blank);
    runtime::shared_store<int16_t>(&page().cursor_column, 2);
    // Tick 9 is still phase 1: the old cell is repainted without the cursor, and the new cell
    // stays untouched until the next phase 1.
    set_tick(9);
    f = pass();
    EXPECT_EQ(cell_pixels(f, 0, 0), blank);  // the old cell loses the cursor
    EXPECT_EQ(cell_pixels(f, 1, 0), blank);  // the new one does not get it yet
    // Tick 16 is phase 0, so the cursor is not drawn; at tick 24 phase 1 comes back and the cursor
    // appears on cell (1, 0).
    set_tick(16);
    f = pass();
    EXPECT_EQ(cell_pixels(f, 1, 0), blank);
    set_tick(24);
    f = pass();
    EXPECT_NE(cell_pixels(f, 1, 0), blank);
}

TEST_F(FrameProduction, PhaseMakesFramesOnlyWhileSomethingBlinks) {
    page().cursor_visible = 0;
    put_cell(0, 0, 'A', 0x07);
    set_tick(0);
    EXPECT_EQ(pass().number, 1);
    set_tick(8);
    TakenFrame f = pass();
    // With the cursor hidden and nothing blinking, the change from phase 0 to phase 1 alters no
    // pixel, so the pass publishes nothing and the window keeps frame 1.
    EXPECT_FALSE(f.is_new) << "plain text and a hidden cursor look the same in both phases";
    EXPECT_EQ(f.number, 1);

    // The tick is still 8, phase 1, so the new blinking cell is drawn already hidden.
    put_cell(2, 2, 'B', 0x8E);  // a blinking cell: drawn now, and hidden in phase 1
    f = pass();
    EXPECT_TRUE(f.is_new);
    EXPECT_EQ(cell_pixels(f, 2, 2), expected_cell('B', 0x8E, 1));
    set_tick(16);
    f = pass();
    EXPECT_TRUE(f.is_new);
    EXPECT_EQ(cell_pixels(f, 2, 2), expected_cell('B', 0x8E, 0));
}

TEST_F(FrameProduction, HiddenCursorIsTakenOffAtTheNextPhaseAndThenStaysOff) {
    page().cursor_visible = 1;
    runtime::shared_store<int16_t>(&page().cursor_column, 1);
    runtime::shared_store<int16_t>(&page().cursor_row, 1);
    const std::vector<uint32_t> blank = expected_cell(' ', 0x07, 0);
    set_tick(8);
    EXPECT_NE(cell_pixels(pass(), 0, 0), blank);
    // Hiding the cursor does not repaint its cell within the same phase; a pass caused by another
    // cell's change still leaves the cursor pixels as they were drawn.
    page().cursor_visible = 0;
    put_cell(5, 5, 'x', 0x07);  // a frame in the same phase leaves the cursor as drawn
    EXPECT_NE(cell_pixels(pass(), 0, 0), blank);
    // At tick 16, phase 0, the cursor's cell is redrawn without it; tick 24 then has nothing left
    // to change.
    set_tick(16);
    TakenFrame f = pass();
    EXPECT_TRUE(f.is_new);
    EXPECT_EQ(cell_pixels(f, 0, 0), blank);
    set_tick(24);
    EXPECT_FALSE(pass().is_new);

    page().cursor_visible = 1;  // shown again: the next phase draws it
    // Tick 40 is phase 1 (40 >> 3 = 5), the first in which the shown-again cursor can be drawn.
    set_tick(40);
    f = pass();
    EXPECT_TRUE(f.is_new);
    EXPECT_NE(cell_pixels(f, 0, 0), blank);
}

TEST_F(FrameProduction, WrapPendingShowsTheCursorAtTheStartOfTheNextRow) {
    struct Case {
        int16_t row;
        int32_t want_column, want_row;
    };
    for (const Case c : {Case{5, 0, 5}, Case{25, 79, 24}}) {
        SetUp();
        page().cursor_visible = 1;
        // With a wrap pending and the column one past the last (80), the cursor is shown on the
        // next row's first cell; 1-based row 5 gives cell (0, 5), while the last row 25 has no row
        // below and keeps it at (79, 24).
        page().wrap_pending = 2;
        runtime::shared_store<int16_t>(&page().cursor_column, 80);
        runtime::shared_store<int16_t>(&page().cursor_row, c.row);
        set_tick(8);
        const TakenFrame f = pass();
        const std::vector<uint32_t> blank = expected_cell(' ', 0x07, 0);
        EXPECT_NE(cell_pixels(f, c.want_column, c.want_row), blank) << c.row;
        int drawn = 0;
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column)
                drawn += cell_pixels(f, column, row) != blank;
        // Only the cursor's cell differs from a blank cell.
        EXPECT_EQ(drawn, 1);
    }
}

TEST_F(FrameProduction, FontGivesTheFrameSize) {
    struct Case {
        int32_t font, width, height;
    };
    // Frame height is 25 rows times the font height (16 gives 400, 8 gives 200, 14 gives 350);
    // fonts 17 and 9 give cells 16 pixels wide, so frames 1280 wide.
    for (const Case c : {Case{16, 640, 400}, Case{8, 640, 200}, Case{14, 640, 350},
                         Case{17, 1280, 400}, Case{9, 1280, 200}}) {
        SetUp();
        page().font = c.font;
        put_cell(1, 1, 'M', 0x07);
        const TakenFrame f = pass();
        EXPECT_EQ(f.width, c.width) << c.font;
        EXPECT_EQ(f.height, c.height) << c.font;
        // The glyph rows come from the font's table, doubled across for fonts 9, 15 and 17.
        const int32_t cw = screen::font_width(c.font), ch = screen::font_height(c.font);
        const uint8_t* glyph = screen::glyph_pixels(c.font, 'M');
        const std::vector<uint32_t> got = cell_pixels(f, 1, 1, cw, ch);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                // Glyph rows are 8 bytes apart; in a 16-wide cell each byte covers two pixels, so
                // pixel x reads byte x / 2.
                const bool ink = glyph[y * 8 + (cw == 16 ? x / 2 : x)] != 0;
                // Attribute 0x07 puts ink in entry 7 and the background in entry 0.
                ASSERT_EQ(got[y * cw + x], page().palette[ink ? 7 : 0])
                    << "font " << c.font << " at " << x << "," << y;
            }
    }
}

TEST_F(FrameProduction, NoFrameWhileTheDisplayIsPaused) {
    for (int32_t word : {1, 2}) {
        SetUp();
        // Whether the pause word is 1 or 2, the pass answers 2, draws no frame and still sets
        // frame_done; clearing the pause lets the next pass publish frame 1.
        screen::display_sync.display_pause = word;
        frame_produce();
        EXPECT_EQ(screen::display_sync.display_pause, 2);
        EXPECT_EQ(frame_ring.last_frame_number, 0);
        EXPECT_EQ(frame_ring.next_frame_number, 1);
        EXPECT_EQ(frame_ring.frame_done, 1);
        screen::display_sync.display_pause = 0;
        frame_produce();
        EXPECT_EQ(frame_ring.last_frame_number, 1);
    }
}

TEST_F(FrameProduction, OneMoreFrameTurnsAutoDisplayOff) {
    // auto_display -1 asks for one more frame and is turned to 0 by the pass that makes it; 1 is
    // left as it is.
    run_state.auto_display = -1;
    frame_produce();
    EXPECT_EQ(run_state.auto_display, 0);
    run_state.auto_display = 1;
    frame_produce();
    EXPECT_EQ(run_state.auto_display, 1);
}

// A screen change naps while it waits for the pause answer or for the last frame; both
// ring it awake. A pass that does neither rings nobody.
TEST_F(FrameProduction, AnsweringAPauseOrEndingFramesRingsTheNappers) {
    struct Case {
        const char* name;
        int32_t pause, auto_display;
        bool rings;
    };
    for (const Case c : {Case{"pause answered", 1, 1, true}, Case{"last frame", 0, -1, true},
                         Case{"ordinary pass", 0, 1, false}}) {
        SCOPED_TRACE(c.name);
        screen::display_sync.display_pause = c.pause;
        run_state.auto_display = c.auto_display;
        // nap_ticket changes only when the nappers are rung, so comparing it before and after a
        // pass shows whether that pass rang.
        const uint64_t ticket = runtime::nap_ticket();
        frame_produce();
        EXPECT_EQ(runtime::nap_ticket() != ticket, c.rings);
        // No SetUp runs between these cases, so the pause is cleared here to keep it out of the
        // next case.
        screen::display_sync.display_pause = 0;
    }
}

TEST_F(FrameProduction, NoFrameToTakeIsAnAlertAndNoFrameDone) {
    // With every frame shown the producer has nowhere to draw: it raises the alert, leaves
    // frame_done at 0 and uses no frame number.
    for (SoftwareFrame& frame : frame_ring.frames) frame.state = FrameShown;
    frame_produce();
    EXPECT_EQ(alerts,
              (std::vector<std::string>{"Software frame buffer: Failed to find available frame"}));
    EXPECT_EQ(frame_ring.frame_done, 0);
    EXPECT_EQ(frame_ring.next_frame_number, 1);
}

TEST_F(FrameProduction, OldestReadyFrameIsOverwrittenWhenNoneIsFree) {
    // No window takes frames here, so frames 1 to 3 fill the three buffers as ready; the fourth
    // pass draws over the oldest ready one, frame 1, with no alert.
    frame_produce();  // frame 1 ready, never taken by a window
    put_cell(0, 0, '1', 7);
    frame_produce();
    put_cell(0, 0, '2', 7);
    frame_produce();
    put_cell(0, 0, '3', 7);
    frame_produce();  // no free frame: frame 1 is overwritten as frame 4
    EXPECT_TRUE(alerts.empty());
    const TakenFrame f = take_newest_frame();
    EXPECT_EQ(f.number, 4);
    EXPECT_EQ(cell_pixels(f, 0, 0), expected_cell('3', 7, 0));
}

TEST_F(FrameProduction, MissingBaseFrameIsAnAlertAndAFullRedraw) {
    pass();
    // Freeing the shown frame takes away the base an incremental pass would copy, so the producer
    // raises the alert and draws every cell from the page.
    for (SoftwareFrame& frame : frame_ring.frames)
        if (frame.state == FrameShown) frame.state = FrameFree;
    put_cell(7, 7, 'Z', 0x07);
    const TakenFrame f = pass();
    EXPECT_EQ(alerts, (std::vector<std::string>{
                          "Text Screen Update: Failed to locate previous frame's data for "
                          "comparison"}));
    EXPECT_EQ(cell_pixels(f, 7, 7), expected_cell('Z', 0x07, 0));
    EXPECT_EQ(cell_pixels(f, 0, 0), expected_cell(' ', 0x07, 0));
}

TEST_F(FrameProduction, HiddenSoftwareScreenMakesNoIncrementalFrames) {
    pass();
    // With software_screen at 0 the pass still uses number 2 but publishes nothing, and the window
    // keeps frame 1.
    frame_ring.display_order.software_screen = 0;
    put_cell(1, 1, 'H', 0x07);
    frame_produce();
    EXPECT_EQ(frame_ring.last_frame_number, 2);
    EXPECT_EQ(take_newest_frame().number, 1);
}

TEST_F(FrameProduction, ThirtyTwoBitImageIsCopiedAndSkippedWhileUnchanged) {
    // new_image returns a negative handle, so image_at and set_display are passed its negation.
    const int32_t handle = screen::new_image(4, 3, 32, 1);
    ASSERT_LT(handle, 0);
    screen::ImageRecord& image = *screen::image_at(-handle);
    uint32_t* pixels = reinterpret_cast<uint32_t*>(image.pixels);
    for (int i = 0; i < 12; ++i) pixels[i] = 0xFF000000u + uint32_t(i);
    screen::set_display(-handle);
    TakenFrame f = pass();
    ASSERT_EQ(f.number, 1);
    EXPECT_EQ(f.width, 4);
    EXPECT_EQ(f.height, 3);
    EXPECT_EQ(f.pixels, std::vector<uint32_t>(pixels, pixels + 12));
    // An unchanged image uses number 2 without publishing; the change below is therefore frame 3.
    frame_produce();
    EXPECT_EQ(take_newest_frame().number, 1);  // unchanged: skipped
    pixels[5] = 0xFFABCDEFu;
    f = pass();
    EXPECT_EQ(f.number, 3);
    EXPECT_EQ(f.pixels[5], 0xFFABCDEFu);
    // A full redraw request forces frame 4 even though no pixel changed, and the pass clears the
    // request.
    display_shared.full_redraw_request = 1;
    f = pass();
    EXPECT_EQ(f.number, 4);
    EXPECT_EQ(display_shared.full_redraw_request, 0);
}

TEST_F(FrameProduction, PaletteImageIsConvertedThroughItsPalette) {
    const int32_t handle = screen::new_image(3, 2, 13, 1);
    screen::ImageRecord& image = *screen::image_at(-handle);
    // At depth 13 each byte is an index into the image's own palette, so index 40 follows a later
    // change to palette[40].
    const uint8_t bytes[6] = {0, 1, 15, 40, 255, 7};
    std::copy(bytes, bytes + 6, image.pixels);
    screen::set_display(-handle);
    TakenFrame f = pass();
    ASSERT_EQ(f.number, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.pixels[i], image.palette[bytes[i]]) << i;
    frame_produce();
    EXPECT_EQ(take_newest_frame().number, 1);
    image.palette[40] = 0xFF123456u;
    f = pass();
    EXPECT_EQ(f.number, 3);
    EXPECT_EQ(f.pixels[3], 0xFF123456u);
}

TEST_F(FrameProduction, ModeTenPaletteFollowsTheBlinkPhaseOfTheClock) {
    const int32_t handle = screen::new_image(4, 1, 10, 1);
    screen::ImageRecord& image = *screen::image_at(-handle);
    const uint8_t bytes[4] = {0, 1, 2, 3};
    std::copy(bytes, bytes + 4, image.pixels);
    screen::set_display(-handle);
    // Static, so the captureless lambda below can read it; now = phase << 9 gives 0 and 512 for
    // the two phases.
    static int64_t now = 0;
    values::set_tick_source([] { return now; });
    for (int64_t phase : {0, 1}) {
        now = phase << 9;
        // Each pass is forced to draw, so both phases produce a frame even though no pixel byte
        // changes.
        display_shared.full_redraw_request = 1;
        const TakenFrame f = pass();
        for (int i = 0; i < 4; ++i) {
            const uint32_t code = image.palette[i + 4];
            // Entries 4 to 7 hold codes; for each phase the pass rewrites entries 0 to 3 from
            // mode10_table, nine entries per phase, and the pixels, which are the indexes 0 to 3,
            // show those entries.
            EXPECT_EQ(image.palette[i], screen::palettes.mode10_table[phase * 9 + code]);
            EXPECT_EQ(f.pixels[i], image.palette[i]);
        }
    }
    // Puts back the default tick source for later tests.
    values::set_tick_source(nullptr);
}

}  // namespace
