// INP, OUT and WAIT: the machine ports a text program touches. Port 0x60 is the keyboard's
// data port (the last scan code: a make code while a key is down, a break code after its
// release). Ports 0x3C7 to 0x3C9 are the VGA's colour registers: 0x3C7 sets the entry to
// read (and reads back 3, "reading"), 0x3C8 sets the entry to write (and reads it back), and
// 0x3C9 reads or writes the entry's red, green and blue in turn, six bits each; the third
// component written changes the colour as PALETTE does.
#include <chrono>

#include "input/keyboard.h"
#include "machine/machine.h"
#include "machine/machine_state.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/program_wait.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "screen/palettes.h"
#include "values/arithmetic.h"

namespace machine {

namespace {

using namespace std::chrono_literals;
using screen::ImageRecord;

constexpr uint32_t KeyboardData = 0x60;
constexpr uint32_t ColourReadIndex = 0x3C7;
constexpr uint32_t ColourWriteIndex = 0x3C8;
constexpr uint32_t ColourData = 0x3C9;

// The colour register each of the 16 attributes of a 16-colour screen shows at start, as
// the EGA-compatible attribute registers of a VGA point them.
constexpr uint8_t attribute_register[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                                            56, 57, 58, 59, 60, 61, 62, 63};

// Screens whose palette entries are the colour registers themselves: those of 256 colours,
// 11 and 12. The others show 16 colours through the attribute registers.
bool registers_direct(const ImageRecord& r) {
    return !r.is_text && (r.mode == 11 || r.mode == 12 || r.bits_per_pixel >= 8);
}

// The palette entry of the dest that shows colour register `index`, or null: on screens of
// 256 colours (and 11 and 12) entry `index` itself, on 16-colour screens the attribute that
// points at it; screen 10 and 32-bit images have no colour registers.
uint32_t* entry_for_register(uint8_t index) {
    ImageRecord* r = screen::dest_image();
    if (r == nullptr || r->palette == nullptr || r->bytes_per_pixel == 4 || r->mode == 10)
        return nullptr;
    if (registers_direct(*r)) {
        const int32_t entries = r->bits_per_pixel >= 8 ? 256 : int32_t(r->colour_mask) + 1;
        return index < entries ? &r->palette[index] : nullptr;
    }
    for (int32_t a = 0; a < 16; ++a)
        if (attribute_register[a] == index) return &r->palette[a];
    return nullptr;
}

uint8_t narrow6(uint32_t v) {
    return uint8_t((v * 63 + 127) / 255);
}

uint8_t widen6(uint32_t v) {
    return uint8_t((v * 255 + 31) / 63);
}

// Component `c` (0 red, 1 green, 2 blue) of colour register `index`, six bits. A register no
// entry shows holds what the VGA loads for the mode: the 64 EGA colours first on 16-colour
// screens, the 256-colour table otherwise.
uint8_t register_component(uint8_t index, int32_t c) {
    uint32_t colour;
    if (const uint32_t* entry = entry_for_register(index)) {
        colour = runtime::shared_load(entry);
    } else {
        const ImageRecord* r = screen::dest_image();
        const bool ega = r != nullptr && !registers_direct(*r) && index < 64;
        colour = ega ? screen::palettes.palette_64[index] : screen::palettes.palette_256[index];
    }
    return narrow6((colour >> (16 - 8 * c)) & 0xFF);
}

bool in_word_range(int32_t v) {
    return v >= -32768 && v <= 65535;
}

// The port read without the range checks; false for a port that is not there.
bool read_port(uint32_t port, uint8_t& value) {
    MachineState& m = machine_state;
    switch (port) {
        case KeyboardData:
            value = input::scan_code_read();
            return true;
        case ColourReadIndex:
            value = m.reading ? 3 : 0;
            return true;
        case ColourWriteIndex:
            value = m.write_index;
            return true;
        case ColourData:
            value = register_component(m.read_index, m.read_component);
            if (++m.read_component == 3) {
                m.read_component = 0;
                ++m.read_index;
            }
            return true;
    }
    return false;
}

}  // namespace

int16_t inp(int32_t port) {
    if (values::error_is_pending()) return 0;
    uint8_t value = 0;
    if (!in_word_range(port) || !read_port(uint32_t(port) & 0xFFFF, value)) {
        runtime::error_raise(5);
        return 0;
    }
    return value;
}

void out(int32_t port, int32_t value) {
    if (values::error_is_pending()) return;
    MachineState& m = machine_state;
    const uint32_t p = uint32_t(port) & 0xFFFF;
    const bool known =
        p == KeyboardData || p == ColourReadIndex || p == ColourWriteIndex || p == ColourData;
    if (!in_word_range(port) || !known || value < 0 || value > 255) {
        runtime::error_raise(5);
        return;
    }
    switch (p) {
        case ColourReadIndex:
            m.read_index = uint8_t(value);
            m.read_component = 0;
            m.reading = true;
            return;
        case ColourWriteIndex:
            m.write_index = uint8_t(value);
            m.write_component = 0;
            m.reading = false;
            return;
        case ColourData: {
            m.written[m.write_component] = uint8_t(value & 63);
            if (++m.write_component < 3) return;
            m.write_component = 0;
            if (uint32_t* entry = entry_for_register(m.write_index))
                runtime::shared_store(entry, 0xFF000000u | uint32_t(widen6(m.written[0])) << 16 |
                                                 uint32_t(widen6(m.written[1])) << 8 |
                                                 widen6(m.written[2]));
            ++m.write_index;
            return;
        }
    }
    // The keyboard's data port takes commands for the keyboard itself (its lights, its
    // repeat rate): there is no keyboard here to take them, and the byte is dropped.
}

void wait_port(int32_t port, int32_t and_mask, int32_t xor_mask, int32_t xor_given) {
    if (values::error_is_pending()) return;
    if (!xor_given) xor_mask = 0;
    uint8_t value = 0;
    if (!in_word_range(port) || and_mask < 0 || and_mask > 255 || xor_mask < 0 || xor_mask > 255 ||
        !read_port(uint32_t(port) & 0xFFFF, value)) {
        runtime::error_raise(5);
        return;
    }
    const runtime::RunState& rs = runtime::run_state;
    for (;;) {
        const uint64_t ticket = runtime::nap_ticket();
        if (((value ^ xor_mask) & and_mask) != 0) return;
        // The checkpoint after this statement serves the program's end, Pause and traps.
        if (rs.attention != 0 || rs.stop_requested != 0) return;
        {
            // A key rings the nappers; anything else is seen within the limit.
            runtime::ProgramWait waiting;
            runtime::nap(ticket, 100ms);
        }
        read_port(uint32_t(port) & 0xFFFF, value);
    }
}

}  // namespace machine
