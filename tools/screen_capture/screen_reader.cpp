// Decoding text cells from pixels. Each cell may hold at most two of the 16 text colours; for
// each way of calling one of them the foreground, the ink mask is looked up among the glyphs
// of the font, and a match gives the character and attribute.
#include "screen_capture/screen_reader.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include "screen/font_glyphs.h"
#include "screen/palettes.h"

namespace screen_capture {

namespace {

// One glyph's ink as bits, 16 rows of at most 8 pixels.
using Mask = std::array<uint8_t, 16>;

struct GlyphTable {
    std::map<Mask, uint8_t> code_of;  // the preferred code for each distinct mask
    uint32_t colours[16];             // the text colours, 0x00RRGGBB
};

// Printable ASCII first: where several codes share one picture (only the blanks 0, 32 and
// 255 do) the reader names the one a program most likely wrote.
int preference(int code) {
    return (code >= 32 && code < 127) ? code : 256 + code;
}

GlyphTable build_table(int cell_height) {
    // Outside the run time the working palette may not be filled yet.
    if (screen::palettes.palette_256[15] == 0) screen::palettes_init();
    GlyphTable table;
    for (int i = 0; i < 16; ++i) table.colours[i] = screen::palettes.palette_256[i] & 0xFFFFFFu;
    for (int code = 0; code < 256; ++code) {
        Mask mask{};
        for (int y = 0; y < cell_height; ++y) {
            // The 8 x 14 glyph is the 8 x 16 one without its top and bottom rows.
            mask[y] = cell_height == 8    ? screen::glyph_rows_8x8[code][y]
                      : cell_height == 14 ? screen::glyph_rows_8x16[code][y + 1]
                                          : screen::glyph_rows_8x16[code][y];
        }
        auto [it, added] = table.code_of.emplace(mask, uint8_t(code));
        if (!added && preference(code) < preference(it->second)) it->second = uint8_t(code);
    }
    return table;
}

int colour_index(const GlyphTable& table, uint32_t pixel) {
    for (int i = 0; i < 16; ++i)
        if (table.colours[i] == (pixel & 0xFFFFFFu)) return i;
    return -1;
}

ScreenCell decode_cell(const GlyphTable& table, const Capture& picture, int left, int top,
                       int cell_width, int cell_height) {
    ScreenCell cell;
    const bool doubled = cell_width == 16;
    int colours[2] = {-1, -1};
    int indices[16][8];
    for (int y = 0; y < cell_height; ++y) {
        const uint32_t* row = &picture.pixels[size_t(top + y) * picture.width + left];
        for (int x = 0; x < 8; ++x) {
            const uint32_t pixel = row[doubled ? 2 * x : x];
            if (doubled && (row[2 * x + 1] & 0xFFFFFFu) != (pixel & 0xFFFFFFu)) return cell;
            const int index = colour_index(table, pixel);
            if (index < 0) return cell;
            if (colours[0] < 0 || colours[0] == index)
                colours[0] = index;
            else if (colours[1] < 0 || colours[1] == index)
                colours[1] = index;
            else
                return cell;  // a third colour: not a text cell
            indices[y][x] = index;
        }
    }
    if (colours[1] < 0) {
        const int only = colours[0];
        cell.decoded = true;
        if (only < 8) {
            cell.character = ' ';
            cell.attribute = uint8_t(only << 4);
            cell.background_known = true;
        } else {
            cell.character = 219;  // full block
            cell.attribute = uint8_t(only);
            cell.foreground_known = true;
        }
        return cell;
    }
    int best_code = -1;
    for (int pick = 0; pick < 2; ++pick) {
        const int fg = colours[pick];
        const int bg = colours[1 - pick];
        if (bg >= 8) continue;  // the background has three bits
        Mask mask{};
        for (int y = 0; y < cell_height; ++y)
            for (int x = 0; x < 8; ++x)
                if (indices[y][x] == fg) mask[y] |= uint8_t(0x80 >> x);
        const auto it = table.code_of.find(mask);
        if (it == table.code_of.end()) continue;
        if (best_code < 0 || preference(it->second) < preference(best_code)) {
            best_code = it->second;
            cell.character = it->second;
            cell.attribute = uint8_t(fg | bg << 4);
        }
    }
    if (best_code >= 0) cell.decoded = cell.foreground_known = cell.background_known = true;
    return cell;
}

}  // namespace

std::string ScreenText::row_text(int row) const {
    std::string text;
    for (int column = 0; column < columns; ++column) {
        const ScreenCell& cell = at(column, row);
        text.push_back(cell.decoded ? char(cell.character) : '?');
    }
    return text;
}

bool read_cells(const Capture& picture, ScreenText& out, std::string& error, int columns,
                int rows) {
    if (columns < 1 || rows < 1 || picture.width % columns != 0 || picture.height % rows != 0) {
        error = "the picture is not a whole number of cells";
        return false;
    }
    const int cell_width = picture.width / columns;
    const int cell_height = picture.height / rows;
    if ((cell_width != 8 && cell_width != 16) ||
        (cell_height != 8 && cell_height != 14 && cell_height != 16)) {
        error = "no built-in font has cells of " + std::to_string(cell_width) + " x " +
                std::to_string(cell_height) + " pixels";
        return false;
    }
    static std::map<int, GlyphTable> tables;
    auto it = tables.find(cell_height);
    if (it == tables.end()) it = tables.emplace(cell_height, build_table(cell_height)).first;
    out.columns = columns;
    out.rows = rows;
    out.cell_width = cell_width;
    out.cell_height = cell_height;
    out.cells.assign(size_t(columns) * rows, ScreenCell{});
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            out.cells[size_t(row) * columns + column] =
                decode_cell(it->second, picture, column * cell_width, row * cell_height, cell_width,
                            cell_height);
    return true;
}

bool load_ppm(const std::string& path, Capture& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, max_value = 0;
    if (!(in >> magic >> width >> height >> max_value) || magic != "P6" || max_value != 255 ||
        width < 1 || height < 1) {
        error = path + ": not a binary PPM picture with 8-bit samples";
        return false;
    }
    in.get();  // the single white space after the header
    std::vector<unsigned char> bytes(size_t(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        error = path + ": picture data cut short";
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * height);
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] =
            uint32_t(bytes[3 * i]) << 16 | uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
    return true;
}

}  // namespace screen_capture
