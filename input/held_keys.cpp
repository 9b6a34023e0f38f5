// The held-key set. It holds a handful of codes, so a linear scan is the fastest lookup.
#include "input/held_keys.h"

#include <algorithm>

namespace input {

bool HeldKeys::contains(KeyCode code) const {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void HeldKeys::add(KeyCode code) {
    if (!contains(code)) codes.push_back(code);
}

void HeldKeys::remove(KeyCode code) {
    const auto it = std::find(codes.begin(), codes.end(), code);
    if (it != codes.end()) codes.erase(it);
}

}  // namespace input
