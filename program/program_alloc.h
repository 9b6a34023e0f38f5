// The program data block: storage of the translated program's variables and arrays.
#pragma once

#include <cstddef>
#include <cstdint>

namespace program {

struct ProgramDataBlock {
    uint8_t* base;
    uint8_t* next;  // next free byte
    uint8_t* end;
    size_t size_bytes;
};

extern ProgramDataBlock program_data;

inline constexpr size_t ProgramDataInitialBytes = 1048576;

// Start-up step 7: a fresh 1 MiB block. Earlier blocks are never freed (variables keep
// their addresses for the whole run).
void program_data_init();

// The next `bytes` of the block. When they do not fit, a new block of
// bytes + 2 x (previous block size) takes over; failure is the critical error 504.
void* program_alloc(size_t bytes);

}  // namespace program
