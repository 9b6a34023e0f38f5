// What a byte of the low memory image is to PEEK and POKE: plain memory, or a byte with a
// meaning of its own. A pure function of the linear address, so it can be tested by table.
#pragma once

#include <cstdint>

namespace machine {

enum class MemoryRegion {
    Plain,          // read and written as it stands (text and graphics memory included)
    KeyboardFlags,  // 0x417: a store sets the lock and Insert toggles
    KeysHeld,       // 0x418 and 0x496: keys held; stores are ignored (the keyboard writes them)
    KeyboardIndex,  // 0x41A, 0x41C: head and tail of the keyboard buffer, 30 to 60 and even
    TickCount,      // 0x46C to 0x46F: the clock's ticks, brought up to date when read
};

MemoryRegion region_of(uint32_t linear);

// The linear address of offset `offset` of the data segment or of `segment`; false when
// the offset is outside -32768 to 65535.
bool linear_address(int32_t offset, uint32_t& linear);

}  // namespace machine
