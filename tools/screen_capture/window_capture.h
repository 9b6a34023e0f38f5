// Reading a window's pixels back from the X server.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace screen_capture {

struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major, top row first
};

// Captures the whole client area of `window` on `display_name`. Returns false with a
// reason in `error` when the window cannot be read.
bool capture_window(const std::string& display_name, unsigned long window, Capture& out,
                    std::string& error);

}  // namespace screen_capture
