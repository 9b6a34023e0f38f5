// Bump allocation of program variables from the program data block.
#include "program/program_alloc.h"

#include <cstdlib>
#include <vector>

#include "runtime/errors.h"

namespace program {

ProgramDataBlock program_data;

namespace {

// Every block ever made: variables in earlier blocks keep their addresses for the whole run,
// so the blocks stay listed (and reachable) until the process ends. Never destroyed.
std::vector<uint8_t*>& all_blocks = *new std::vector<uint8_t*>;

uint8_t* new_block(size_t size) {
    uint8_t* block = static_cast<uint8_t*>(std::calloc(size, 1));
    if (block) all_blocks.push_back(block);
    return block;
}

}  // namespace

void program_data_init() {
    uint8_t* block = new_block(ProgramDataInitialBytes);
    if (!block) runtime::error_raise(504);
    program_data = {block, block, block + ProgramDataInitialBytes, ProgramDataInitialBytes};
}

void* program_alloc(size_t bytes) {
    uint8_t* result = program_data.next;
    if (result + bytes >= program_data.end) {
        const size_t size = bytes + 2 * program_data.size_bytes;
        uint8_t* block = new_block(size);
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
