// The scan code queue.
#include "input/scan_code_queue.h"

#include <cstring>

namespace input {

void ScanCodeQueue::reset() {
    bytes.fill(0);
    // Byte 0 holds 0x81 while count is 0, so a port read before any key returns it.
    bytes[0] = 0x81;
    count = 0;
}

void ScanCodeQueue::queue(uint8_t code) {
    // Only the last queued byte is compared, so a make code repeated by auto-repeat is not stored
    // again.
    if (count > 0 && bytes[size_t(count - 1)] == code) return;
    if (count == Size) {
        std::memmove(bytes.data(), bytes.data() + 1, Size - 1);
        --count;
    }
    bytes[size_t(count++)] = code;
}

uint8_t ScanCodeQueue::read() {
    const uint8_t code = bytes[0];
    // With one byte or none waiting, nothing moves, so repeated reads keep returning the same
    // code.
    if (count > 1) {
        std::memmove(bytes.data(), bytes.data() + 1, size_t(count - 1));
        --count;
    }
    return code;
}

}  // namespace input
