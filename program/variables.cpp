// Variable storage in the program data block.
#include "program/variables.h"

#include <cstring>

#include "program/program_alloc.h"
#include "values/string_store.h"

namespace program {

namespace {
constexpr uintptr_t Alignment = 16;
}  // namespace

void* program_alloc_aligned(size_t bytes) {
    auto* raw = static_cast<uint8_t*>(program_alloc(bytes + Alignment - 1));
    if (!raw) return nullptr;
    // Adding 15 and clearing the low four bits rounds up to the next multiple of 16, for example
    // 0x1009 becomes 0x1010. At most 15 bytes are skipped, which the extra Alignment - 1 bytes of
    // the request cover.
    const uintptr_t address = (reinterpret_cast<uintptr_t>(raw) + Alignment - 1) & ~(Alignment - 1);
    auto* aligned = reinterpret_cast<uint8_t*>(address);
    std::memset(aligned, 0, bytes);
    return aligned;
}

values::BasicString* fixed_string_new(int32_t length) {
    auto* text = static_cast<uint8_t*>(program_alloc(size_t(length)));
    // A fresh STRING * length variable holds spaces, not zero bytes.
    std::memset(text, ' ', size_t(length));
    return values::string_over_buffer(text, length, 0);
}

}  // namespace program
