// e2e_colour_text: writes known text in several colours straight into the cells of the shown
// text page, one word blinking, reports "ready" on standard error and waits for the end.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "process/startup.h"
#include "runtime/low_memory.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"

namespace {

struct Line {
    int row;  // 0-based
    int column;
    const char* text;
    uint8_t attribute;
};

// Kept in step with the expectations of tests/e2e/display_test.cpp.
constexpr Line Lines[] = {
    {0, 0, "Plain grey on black", 0x07}, {2, 4, "Bright white on blue", 0x1F},
    {4, 10, "Black on grey", 0x70},      {6, 0, "Yellow on red", 0x4E},
    {8, 20, "BLINKING", 0x8A},           {24, 60, "Bottom row, green", 0x02},
};

void routine() {
    screen::ImageRecord* page = screen::display_image();
    for (const Line& line : Lines) {
        for (size_t i = 0; i < std::strlen(line.text); ++i) {
            uint8_t* cell = page->pixels + (size_t(line.row) * page->width + line.column + i) * 2;
            runtime::shared_store(reinterpret_cast<uint16_t*>(cell),
                                  uint16_t(line.attribute << 8 | uint8_t(line.text[i])));
        }
    }
    std::fprintf(stderr, "ready\n");
    std::fflush(stderr);
    while (!runtime::run_state.stop_requested)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    runtime::program_park();
}

}  // namespace

int main(int argc, char** argv) {
    XInitThreads();
    process::run(argc, argv, routine);
}
