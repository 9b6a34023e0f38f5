// The state of the PC underneath: the segment DEF SEG chose and the VGA colour registers'
// indices. Written and read by the program thread only.
#pragma once

#include <cstdint>

namespace machine {

struct MachineState {
    // DEF SEG: the program's data segment, or the segment given.
    bool data_segment = true;
    uint32_t segment = 0;
    // The VGA colour registers (ports 0x3C7 to 0x3C9): the entry the next read and the next
    // write go to, which of its three components (red, green, blue) comes next, the
    // components written so far, and whether the last index set was the read index.
    uint8_t read_index = 0;
    uint8_t read_component = 0;
    uint8_t write_index = 0;
    uint8_t write_component = 0;
    uint8_t written[3] = {0, 0, 0};
    bool reading = false;
};

extern MachineState machine_state;

void machine_reset();

}  // namespace machine
