// Test helper: waits for something another thread does, giving up after a deadline that
// only a broken or badly overloaded run reaches.
#pragma once

#include <chrono>
#include <thread>

namespace test_support {

template <typename Condition>
bool eventually(Condition done, std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace test_support
