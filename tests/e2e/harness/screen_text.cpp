// read_screen: capture plus the screen reader.
#include "harness/screen_text.h"

namespace e2e {

// Each decoded row becomes one string and one attribute list, so rows[r][c] and attributes[r][c]
// describe the same cell. On failure, `error` holds the reason that capture or read_cells set.
std::optional<ScreenRead> read_screen(const XServer& x, WindowId window, std::string& error) {
    screen_capture::Capture picture;
    if (!capture(x, window, picture, error)) return std::nullopt;
    ScreenRead read;
    if (!screen_capture::read_cells(picture, read.cells, error)) return std::nullopt;
    for (int row = 0; row < read.cells.rows; ++row) {
        read.rows.push_back(read.cells.row_text(row));
        std::vector<uint8_t> attributes;
        for (int column = 0; column < read.cells.columns; ++column)
            attributes.push_back(read.cells.at(column, row).attribute);
        read.attributes.push_back(std::move(attributes));
    }
    return read;
}

}  // namespace e2e
