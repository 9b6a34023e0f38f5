// screen-reader: captures a window and prints what it shows.
// Usage: screen-reader DISPLAY WINDOW-ID
#include <cstdio>
#include <cstdlib>

#include "screen_capture/window_capture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DISPLAY WINDOW-ID\n", argv[0]);
        return 2;
    }
    screen_capture::Capture capture;
    std::string error;
    if (!screen_capture::capture_window(argv[1], std::strtoul(argv[2], nullptr, 0), capture,
                                        error)) {
        std::fprintf(stderr, "screen-reader: %s\n", error.c_str());
        return 1;
    }
    std::printf("%dx%d\n", capture.width, capture.height);
    return 0;
}
