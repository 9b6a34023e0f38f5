// Reading the program's text screen back from its window: the window is captured and decoded
// into 80 x 25 cells by the screen reader.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "harness/windows.h"
#include "screen_capture/screen_reader.h"

namespace e2e {

struct ScreenRead {
    std::vector<std::string> rows;                 // 25 rows of 80 characters, '?' undecodable
    std::vector<std::vector<uint8_t>> attributes;  // per row and column; see ScreenCell
    screen_capture::ScreenText cells;              // everything the reader knows per cell
};

// Captures the window (moving it on screen first) and decodes it; nullopt with the reason in
// `error` when either fails.
std::optional<ScreenRead> read_screen(const XServer& x, WindowId window, std::string& error);

// Reads the screen again and again until `accept(read)` holds; the last read (or nullopt) at
// the deadline.
template <class Accept>
std::optional<ScreenRead> poll_screen(const XServer& x, WindowId window, const Deadline& deadline,
                                      Accept accept, std::string& error) {
    std::optional<ScreenRead> last;
    poll_until(
        deadline,
        [&] {
            std::optional<ScreenRead> read = read_screen(x, window, error);
            if (!read) return false;
            last = std::move(read);
            return accept(*last);
        },
        std::chrono::milliseconds(30));
    return last;
}

}  // namespace e2e
