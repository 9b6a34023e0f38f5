// The key event ring.
#include "input/key_event_ring.h"

#include <cstddef>

namespace input {

void KeyEventRing::append(int32_t code, int32_t keypad) {
    const int32_t next = (write + 1) & Mask;
    if (next == read) read = (read + 1) & Mask;  // full: the oldest event goes
    entries[std::size_t(write)] = KeyEvent{code, keypad};
    write = next;
}

bool KeyEventRing::take(KeyEvent& event) {
    if (read == write) return false;
    event = entries[std::size_t(read)];
    read = (read + 1) & Mask;
    return true;
}

}  // namespace input
