// Bump allocation of program variables from the program data block.
#include "program/program_alloc.h"

#include <cstdlib>
#include <cstring>

#include "runtime/errors.h"

namespace program {

ProgramDataBlock program_data;

void program_data_init() {
    // Start-up runs once per process, but tests build the tables again and again: a first
    // block still in place is cleared and used again rather than dropped.
    if (program_data.base && program_data.size_bytes == ProgramDataInitialBytes) {
        std::memset(program_data.base, 0, ProgramDataInitialBytes);
        program_data.next = program_data.base;
        return;
    }
    uint8_t* block = static_cast<uint8_t*>(std::calloc(ProgramDataInitialBytes, 1));
    if (!block) runtime::error_raise(504);
    program_data = {block, block, block + ProgramDataInitialBytes, ProgramDataInitialBytes};
}

void* program_alloc(size_t bytes) {
    uint8_t* result = program_data.next;
    if (result + bytes >= program_data.end) {
        const size_t size = bytes + 2 * program_data.size_bytes;
        uint8_t* block = static_cast<uint8_t*>(std::calloc(size, 1));
        if (!block) {
            runtime::error_raise(504);
            return nullptr;
        }
        program_data = {block, block, block + size, size};
        result = block;
    }
    program_data.next = result + bytes;
    return result;
}

}  // namespace program
