// screen-reader: prints what a window (or a saved picture) of the 80 x 25 text screen shows.
// Usage: screen-reader [--attributes] DISPLAY WINDOW-ID
//        screen-reader [--attributes] --ppm FILE
// Text goes out as UTF-8, one line per row; '?' marks a cell that could not be decoded.
// With --attributes a second block follows: per cell the attribute in hex (background digit,
// then foreground digit), '?' for a digit the picture cannot tell.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/font_glyphs.h"
#include "screen_capture/screen_reader.h"
#include "screen_capture/window_capture.h"

namespace {

void put_utf8(uint16_t u) {
    if (u < 0x80) {
        std::putchar(int(u));
    } else if (u < 0x800) {
        std::putchar(0xC0 | (u >> 6));
        std::putchar(0x80 | (u & 0x3F));
    } else {
        std::putchar(0xE0 | (u >> 12));
        std::putchar(0x80 | ((u >> 6) & 0x3F));
        std::putchar(0x80 | (u & 0x3F));
    }
}

int usage(const char* name) {
    std::fprintf(stderr, "usage: %s [--attributes] DISPLAY WINDOW-ID\n", name);
    std::fprintf(stderr, "       %s [--attributes] --ppm FILE\n", name);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    bool attributes = false;
    if (arg < argc && std::strcmp(argv[arg], "--attributes") == 0) {
        attributes = true;
        ++arg;
    }
    if (argc - arg != 2) return usage(argv[0]);

    screen_capture::Capture picture;
    std::string error;
    const bool loaded =
        std::strcmp(argv[arg], "--ppm") == 0
            ? screen_capture::load_ppm(argv[arg + 1], picture, error)
            : screen_capture::capture_window(argv[arg], std::strtoul(argv[arg + 1], nullptr, 0),
                                             picture, error);
    screen_capture::ScreenText text;
    if (!loaded || !screen_capture::read_cells(picture, text, error)) {
        std::fprintf(stderr, "screen-reader: %s\n", error.c_str());
        return 1;
    }
    for (int row = 0; row < text.rows; ++row) {
        for (int column = 0; column < text.columns; ++column) {
            const screen_capture::ScreenCell& cell = text.at(column, row);
            put_utf8(cell.decoded ? screen::code_page_437[cell.character] : uint16_t('?'));
        }
        std::putchar('\n');
    }
    if (attributes) {
        static const char hex[] = "0123456789ABCDEF";
        for (int row = 0; row < text.rows; ++row) {
            for (int column = 0; column < text.columns; ++column) {
                const screen_capture::ScreenCell& cell = text.at(column, row);
                if (column) std::putchar(' ');
                std::putchar(cell.background_known ? hex[cell.attribute >> 4] : '?');
                std::putchar(cell.foreground_known ? hex[cell.attribute & 15] : '?');
            }
            std::putchar('\n');
        }
    }
    return 0;
}
