// Shared start state for the keyboard tests: the tables as start-up leaves them, without the
// real keyboard.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "display/shared_words.h"
#include "input/key_traps.h"
#include "input/keyboard.h"
#include "input/keyboard_ring.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"

namespace input_test {

inline void reset_keyboard_world() {
    runtime::run_state_reset();
    runtime::low_memory_clear();
    display::display_shared_reset();
    input::key_traps_reset();
    input::key_trap_codes_init();
    input::keyboard_reset();
    input::scan_code_queue_init();
    input::keyboard_ring_reset();
}

// Everything waiting in the keyboard ring, taken in order.
inline std::vector<std::pair<int, int>> drain_ring() {
    std::vector<std::pair<int, int>> slots;
    uint8_t ch = 0, scan = 0;
    while (input::keyboard_ring_take(ch, scan)) slots.emplace_back(ch, scan);
    return slots;
}

inline std::vector<int32_t> drain_events() {
    std::vector<int32_t> codes;
    input::KeyEvent e{};
    while (input::key_event_take(e)) codes.push_back(e.code);
    return codes;
}

inline std::vector<int> queued_scan_codes() {
    std::lock_guard<std::mutex> guard(input::keyboard_lock());
    const input::ScanCodeQueue& q = input::keyboard_state.scan_codes;
    return std::vector<int>(q.bytes.begin(), q.bytes.begin() + q.count);
}

inline uint8_t status_byte(uint32_t address) {
    return runtime::low_memory()[address];
}

// The test name of a table case: its `name` with everything but letters and digits as '_'.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { reset_keyboard_world(); }
};

}  // namespace input_test
