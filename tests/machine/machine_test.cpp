// DEF SEG, PEEK and POKE over the low memory image, the machine ports and FRE.
#include "machine/machine.h"

#include <gtest/gtest.h>

#include "input/key_codes.h"
#include "input/keyboard.h"
#include "input/keyboard_ring.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "program/program_alloc.h"
#include "screen/image_store.h"
#include "tests/support/screen_startup.h"
#include "values/clock.h"

namespace {

using machine::MemoryRegion;

class Machine : public testing::Test {
protected:
    void SetUp() override {
        test_support::start_screen();
        input::keyboard_reset();
        input::scan_code_queue_init();
        input::keyboard_ring_reset();
        program::program_data_init();
        machine::machine_reset();
    }
    static int32_t error() { return runtime::run_state.error_code.load(); }
    static void clear_error() { runtime::run_state.error_code = 0; }
};

// Segment and offset as a program writes them, and the byte they name (worked out by hand:
// segment * 16 + offset, negative numbers as 16-bit two's complement).
TEST_F(Machine, SegmentAndOffsetNameTheirByte) {
    const struct {
        int32_t segment, offset;
        uint32_t linear;
        MemoryRegion region;
    } cases[] = {
        {0, 0x417, 0x417, MemoryRegion::KeyboardFlags},
        {0x40, 0x17, 0x417, MemoryRegion::KeyboardFlags},
        {0x40, 0x18, 0x418, MemoryRegion::KeysHeld},
        {0x40, 0x96, 0x496, MemoryRegion::KeysHeld},
        {0x40, 0x1A, 0x41A, MemoryRegion::KeyboardIndex},
        {0x40, 0x1C, 0x41C, MemoryRegion::KeyboardIndex},
        {0x40, 0x1E, 0x41E, MemoryRegion::Plain},  // the first keyboard slot
        {0x40, 0x19, 0x419, MemoryRegion::Plain},
        {0x40, 0x6B, 0x46B, MemoryRegion::Plain},
        {0x40, 0x6C, 0x46C, MemoryRegion::TickCount},
        {0x40, 0x6F, 0x46F, MemoryRegion::TickCount},
        {0x40, 0x70, 0x470, MemoryRegion::Plain},
        {0xB800, 0, 0xB8000, MemoryRegion::Plain},
        {0xB800, 159, 0xB809F, MemoryRegion::Plain},
        {-18432, -1, 0xC7FFF, MemoryRegion::Plain},  // &HB800 written as an INTEGER
        {0xA000, 0, 0xA0000, MemoryRegion::Plain},
        {-1, -1, 0x10FFEF, MemoryRegion::Plain},  // the highest address there is
        {0xFFFF, 0xFFFF, 0x10FFEF, MemoryRegion::Plain},
        {0x41, 0x7, 0x417, MemoryRegion::KeyboardFlags},  // another name for the same byte
    };
    for (const auto& c : cases) {
        machine::def_seg(c.segment, 1);
        uint32_t linear = 0;
        ASSERT_TRUE(machine::linear_address(c.offset, linear)) << c.segment << ":" << c.offset;
        EXPECT_EQ(linear, c.linear) << c.segment << ":" << c.offset;
        EXPECT_LT(linear + 3, runtime::LowMemorySize);
        EXPECT_EQ(machine::region_of(linear), c.region) << std::hex << linear;
    }
    EXPECT_EQ(error(), 0);
}

TEST_F(Machine, OutOfRangeRaisesFiveAndTouchesNothing) {
    const auto raises = [&](auto call) {
        clear_error();
        call();
        const int32_t e = error();
        clear_error();
        return e;
    };
    EXPECT_EQ(raises([] { machine::def_seg(65536, 1); }), 5);
    EXPECT_EQ(raises([] { machine::def_seg(-32769, 1); }), 5);
    machine::def_seg(0xB800, 1);
    EXPECT_EQ(raises([] { machine::peek(65536); }), 5);
    EXPECT_EQ(raises([] { machine::peek(-32769); }), 5);
    EXPECT_EQ(raises([] { machine::poke(65536, 1); }), 5);
    EXPECT_EQ(raises([] { machine::poke(0, 256); }), 5);
    EXPECT_EQ(raises([] { machine::poke(0, -1); }), 5);
    EXPECT_EQ(machine::peek(0), 0x20);  // the blank cell is still there
    EXPECT_EQ(raises([] { machine::inp(0x61); }), 5);
    EXPECT_EQ(raises([] { machine::inp(65536); }), 5);
    EXPECT_EQ(raises([] { machine::out(0x3C9, 256); }), 5);
    EXPECT_EQ(raises([] { machine::out(0x20, 0); }), 5);
    EXPECT_EQ(raises([] { machine::wait_port(0x3C7, 256, 0, 0); }), 5);
    // The bounds themselves are fine: -32768 is &H8000.
    EXPECT_EQ(raises([] { machine::poke(-32768, 7); }), 0);
    EXPECT_EQ(machine::peek(0x8000), 7);
}

TEST_F(Machine, TextMemoryIsTheScreensCells) {
    machine::def_seg(0xB800, 1);
    machine::poke(0, 'A');
    machine::poke(1, 0x1E);
    machine::poke(160 + 2, 'B');  // row 2, column 2
    const uint8_t* cells = screen::dest_image()->pixels;
    EXPECT_EQ(cells[0], 'A');
    EXPECT_EQ(cells[1], 0x1E);
    EXPECT_EQ(cells[160 + 2], 'B');
    EXPECT_EQ(machine::peek(3), 0x07);  // the cell beside keeps its grey on black
    EXPECT_EQ(machine::peek(160 + 2), 'B');
}

TEST_F(Machine, KeyboardFlagsSetTheLockToggles) {
    machine::def_seg(0, 1);
    machine::poke(0x417, 0x40 | 0x0F);  // Caps Lock, and held keys it cannot set
    EXPECT_EQ(machine::peek(0x417), 0x40);
    EXPECT_EQ(input::key_is_held(input::KeyCapsLock), 1);
    EXPECT_EQ(input::key_is_held(input::KeyLeftShift), 0);
    machine::poke(0x417, 0xB0);  // Insert, Num Lock and Scroll Lock; Caps Lock off
    EXPECT_EQ(machine::peek(0x417), 0xB0);
    EXPECT_EQ(input::key_is_held(input::KeyCapsLock), 0);
    EXPECT_EQ(input::key_is_held(input::KeyNumLock), 1);
    EXPECT_EQ(input::key_is_held(input::MarkerScrollLockOn), 1);
    EXPECT_EQ(input::key_is_held(input::MarkerInsertModeOn), 1);
    machine::poke(0x418, 0xFF);  // keys held are the keyboard's
    EXPECT_EQ(machine::peek(0x418), 0);
}

TEST_F(Machine, KeyboardBufferIndicesTakeOnlyStepsOfTheBuffer) {
    machine::def_seg(0x40, 1);
    input::keyboard_ring_store('a', 30);
    input::keyboard_ring_store('b', 48);
    EXPECT_EQ(machine::peek(0x1C), 34);
    machine::poke(0x1A, 33);  // odd: ignored
    machine::poke(0x1A, 62);  // past the buffer: ignored
    EXPECT_EQ(machine::peek(0x1A), 30);
    machine::poke(0x1A, machine::peek(0x1C));  // the classic way to empty the buffer
    EXPECT_EQ(input::keyboard_ring_count(), 0);
}

TEST_F(Machine, TickCountReadsTheClock) {
    // One hour after midnight: 3600 s at 18.2 ticks a second is 65520 ticks.
    runtime::run_state.tick_base_ms = int32_t(values::tick_clock_ms());
    runtime::run_state.day_ms_at_start = 3600000;
    const int64_t before = values::tick_clock_ms();
    machine::def_seg(0, 1);
    const int32_t ticks =
        machine::peek(0x46C) | machine::peek(0x46D) << 8 | machine::peek(0x46E) << 16;
    const int64_t elapsed_ms = values::tick_clock_ms() - before;
    EXPECT_GE(ticks, 65520);
    EXPECT_LE(ticks, 65520 + (elapsed_ms + 60) * 182 / 10000 + 1);
    machine::poke(0x46C, 0);  // the clock's to write
    EXPECT_GE(machine::peek(0x46C) | machine::peek(0x46D) << 8, 65520 & 0xFFFF);
}

TEST_F(Machine, DataSegmentIsReadOnly) {
    program::program_data.base[10] = 42;
    machine::def_seg(0xB800, 1);
    machine::def_seg(0, 0);  // DEF SEG alone: the data segment again
    EXPECT_EQ(machine::peek(10), 42);
    machine::poke(10, 7);
    EXPECT_EQ(program::program_data.base[10], 42);
    EXPECT_EQ(runtime::run_state.error_code.load(), 0);
}

TEST_F(Machine, ColourRegistersChangeThePaletteAsPaletteWould) {
    const uint32_t* palette = screen::dest_image()->palette;
    const uint32_t grey = palette[7];
    machine::out(0x3C8, 1);  // register 1: attribute 1 of the text screen
    for (int32_t c : {63, 32, 0, /* register 2 */ 0, 0, 63}) machine::out(0x3C9, c);
    EXPECT_EQ(palette[1], 0xFFFF8200u);  // 32 * 255 / 63 rounds to 0x82
    EXPECT_EQ(palette[2], 0xFF0000FFu);
    machine::out(0x3C8, 20);  // register 20 is what attribute 6 shows at start
    for (int32_t c : {10, 20, 30}) machine::out(0x3C9, c);
    EXPECT_EQ(palette[6], 0xFF285179u);  // 10, 20, 30 of 63
    machine::out(0x3C8, 8);              // no attribute shows register 8
    for (int32_t c : {63, 63, 63}) machine::out(0x3C9, c);
    EXPECT_EQ(palette[7], grey);
    EXPECT_EQ(machine::inp(0x3C8), 9);
    machine::out(0x3C7, 20);
    EXPECT_EQ(machine::inp(0x3C7), 3);
    EXPECT_EQ(machine::inp(0x3C9), 10);
    EXPECT_EQ(machine::inp(0x3C9), 20);
    EXPECT_EQ(machine::inp(0x3C9), 30);
    // Register 21: EGA colour 21 (blue, red and the low green bit), as the VGA loads it.
    EXPECT_EQ(machine::inp(0x3C9), 42);
    EXPECT_EQ(machine::inp(0x3C9), 21);
    EXPECT_EQ(machine::inp(0x3C9), 42);
}

TEST_F(Machine, KeyboardPortShowsTheLastScanCode) {
    EXPECT_EQ(machine::inp(0x60), 0x81);  // nothing pressed yet
    input::key_down('a');
    EXPECT_EQ(machine::inp(0x60), 30);
    input::key_up('a');
    // Codes queue up: the make code the port showed goes first, then the break code stays.
    EXPECT_EQ(machine::inp(0x60), 30);
    EXPECT_EQ(machine::inp(0x60), 30 + 128);
    EXPECT_EQ(machine::inp(0x60), 30 + 128);
    machine::wait_port(0x60, 0x80, 0, 0);  // a break code is there: returns at once
    EXPECT_EQ(error(), 0);
}

TEST_F(Machine, FreGivesRoomLeft) {
    EXPECT_GT(machine::fre_number(0), 0);
    EXPECT_LE(machine::fre_number(0), 65536);
    EXPECT_EQ(machine::fre_string(values::blank_string), machine::fre_number(0));
    const program::ProgramDataBlock& block = program::program_data;
    EXPECT_EQ(machine::fre_number(-1), block.end - block.next);
    program::program_alloc(1000);
    EXPECT_EQ(machine::fre_number(-1), block.end - block.next);
}

}  // namespace
