// DEF SEG, PEEK and POKE over the low memory image and the program's data segment.
#include "input/keyboard_flags.h"
#include "machine/machine.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "program/program_alloc.h"
#include "runtime/bios_ticks.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "values/arithmetic.h"

namespace machine {

namespace {

// The keyboard buffer's slots lie 30 to 61 bytes past 0x400; its indices step by two.
constexpr uint8_t KeyboardRingFirst = 30;
constexpr uint8_t KeyboardRingLast = 60;

bool in_word_range(int32_t v) {
    return v >= -32768 && v <= 65535;
}

}  // namespace

MemoryRegion region_of(uint32_t linear) {
    switch (linear) {
        case runtime::BiosKeyboardFlags1:
            return MemoryRegion::KeyboardFlags;
        case runtime::BiosKeyboardFlags2:
        case runtime::BiosKeyboardFlags3:
            return MemoryRegion::KeysHeld;
        case runtime::BiosKeyboardHead:
        case runtime::BiosKeyboardTail:
            return MemoryRegion::KeyboardIndex;
    }
    // The tick count is a 32-bit word of which the clock fills the low three bytes.
    if (linear >= runtime::BiosTickCount && linear < runtime::BiosTickCount + 4)
        return MemoryRegion::TickCount;
    return MemoryRegion::Plain;
}

bool linear_address(int32_t offset, uint32_t& linear) {
    if (!in_word_range(offset)) return false;
    const MachineState& m = machine_state;
    const uint32_t within = uint32_t(offset) & 0xFFFF;
    linear = m.data_segment ? within : m.segment * 16 + within;
    return true;
}

void def_seg(int32_t segment, int32_t given) {
    if (values::error_is_pending()) return;
    MachineState& m = machine_state;
    if (!given) {
        m.data_segment = true;
        return;
    }
    if (!in_word_range(segment)) {
        runtime::error_raise(5);
        return;
    }
    m.data_segment = false;
    m.segment = uint32_t(segment) & 0xFFFF;
}

int16_t peek(int32_t offset) {
    if (values::error_is_pending()) return 0;
    uint32_t linear;
    if (!linear_address(offset, linear)) {
        runtime::error_raise(5);
        return 0;
    }
    if (machine_state.data_segment) return program::program_data.base[linear];
    if (region_of(linear) == MemoryRegion::TickCount) runtime::bios_ticks_refresh();
    // Other threads write the BIOS data area and read the video memory without a lock.
    return runtime::shared_load(runtime::low_memory() + linear);
}

void poke(int32_t offset, int32_t value) {
    if (values::error_is_pending()) return;
    uint32_t linear;
    if (!linear_address(offset, linear) || value < 0 || value > 255) {
        runtime::error_raise(5);
        return;
    }
    // The data segment holds the variables' own records, string descriptors with the
    // addresses of their texts among them: a store there could break the program, so the
    // segment is for reading only.
    if (machine_state.data_segment) return;
    uint8_t* byte = runtime::low_memory() + linear;
    switch (region_of(linear)) {
        case MemoryRegion::Plain:
            runtime::shared_store(byte, uint8_t(value));
            return;
        case MemoryRegion::KeyboardFlags:
            input::keyboard_flags_poke(uint8_t(value));
            return;
        case MemoryRegion::KeysHeld:
        case MemoryRegion::TickCount:
            return;
        case MemoryRegion::KeyboardIndex:
            // An index the buffer's reader and writer cannot step through is ignored.
            if (value >= KeyboardRingFirst && value <= KeyboardRingLast && value % 2 == 0)
                runtime::shared_store(byte, uint8_t(value));
            return;
    }
}

}  // namespace machine
