// Graphics screens in the real window: e2e_graphics_modes (a BASIC program built by basc)
// draws in SCREEN 13 or 12, and the window's pixels are read back at zoom 1 and 2 against
// the colours of each mode's palette, worked out by hand; a key then ends it with code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <sstream>
#include <string>

#include "harness/e2e.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string GraphicsProgram = std::string(E2E_BIN_DIR) + "/e2e_graphics_modes";

// Colours as the window shows them (0xRRGGBB).
constexpr uint32_t Black = 0x000000, Red = 0xAA0000, Yellow = 0xFFFF55, White = 0xFFFFFF,
                   LightBlue = 0x5555FF, BrightRed = 0xFF0000;
// PALETTE 3 with blue 16, green 32 and red 63 sixty-thirds: each widened to eight bits as
// v * 255 / 63 rounded (65, 130, 255).
constexpr uint32_t Changed = 0xFF8241;

struct Point {
    int x, y;  // screen pixels
    uint32_t colour;
};

struct Case {
    const char* name;
    int mode, zoom, width, height;  // the screen's size in its own pixels
    uint32_t beyond_sixteen;        // colour 40's box: only SCREEN 13 has the colour
};
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case cases[] = {
    {"Screen13Zoom1", 13, 1, 320, 200, BrightRed},
    {"Screen13Zoom2", 13, 2, 320, 200, BrightRed},
    {"Screen12Zoom1", 12, 1, 640, 480, Black},
    {"Screen12Zoom2", 12, 2, 640, 480, Black},
};

// What tests/e2e/programs/graphics_modes.bas draws, at chosen points: the corners of each
// box and the pixels just outside, the two single pixels and their four neighbours.
std::vector<Point> expected_points(const Case& c) {
    return {{10, 10, Red},
            {29, 29, Red},
            {30, 30, Black},
            {9, 10, Black},
            {45, 20, Yellow},
            {80, 20, Changed},
            {89, 29, Changed},
            {90, 29, Black},
            {101, 51, White},
            {102, 51, LightBlue},
            {100, 51, Black},
            {103, 51, Black},
            {101, 50, Black},
            {101, 52, Black},
            {102, 52, Black},
            {130, 20, c.beyond_sixteen},
            {c.width - 1, c.height - 1, Black}};
}

// Every window pixel a screen pixel covers (a zoom x zoom square) must have its colour;
// the mismatches, described, or empty.
std::string mismatches(const Case& c, const screen_capture::Capture& shot) {
    std::ostringstream out;
    if (shot.width != c.width * c.zoom || shot.height != c.height * c.zoom) {
        out << "window " << shot.width << " x " << shot.height;
        return out.str();
    }
    for (const Point& p : expected_points(c))
        for (int dy = 0; dy < c.zoom; ++dy)
            for (int dx = 0; dx < c.zoom; ++dx) {
                const int wx = p.x * c.zoom + dx, wy = p.y * c.zoom + dy;
                const uint32_t seen = shot.pixels[size_t(wy) * shot.width + wx] & 0xFFFFFF;
                if (seen != p.colour)
                    out << "(" << wx << ", " << wy << ") is " << std::hex << seen << " not "
                        << p.colour << std::dec << "; ";
            }
    return out.str();
}

class GraphicsWindow : public ::testing::TestWithParam<Case> {};

TEST_P(GraphicsWindow, PixelsShowThePaletteColoursExactlyAtTheZoom) {
    const Case& c = GetParam();
    // A 1280 x 960 window needs a screen larger than the harness's usual one.
    XServer x({"-screen", "0", "1600x1200x24"});
    Process program({GraphicsProgram, std::to_string(c.mode)}, x.display(),
                    {"BASIC_ZOOM=" + std::to_string(c.zoom)});
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << program.stderr_text();
    screen_capture::Capture shot;
    std::string error;
    const bool shown = poll_capture(
        x, *window, 30s, [&](const screen_capture::Capture& s) { return mismatches(c, s).empty(); },
        shot, error);
    EXPECT_TRUE(shown) << error << mismatches(c, shot);

    ASSERT_TRUE(press_keys(x, *window, {"space"}));
    EXPECT_EQ(program.wait_exit(30s), 0) << program.stderr_text();
}

INSTANTIATE_TEST_SUITE_P(ModesAndZooms, GraphicsWindow, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
