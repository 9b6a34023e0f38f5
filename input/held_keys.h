// The held-key set: the KeyCodes of the keys that are down, plus the Scroll Lock and Insert
// markers, without duplicates and in the order they were pressed.
#pragma once

#include <cstdint>
#include <vector>

#include "input/key_codes.h"

namespace input {

struct HeldKeys {
    std::vector<KeyCode> codes;

    bool contains(KeyCode code) const;
    void add(KeyCode code);     // no-op when present
    void remove(KeyCode code);  // closes the gap, keeping the order
    void clear() { codes.clear(); }
};

}  // namespace input
