#!/usr/bin/env python3
"""Writes screen/font_glyphs_generated.cpp, the code page 437 glyphs of the built-in 8x8 and
8x16 fonts, and screen/code_page_437.h, the code page table that maps the 256 character
codes to Unicode (a header the translator includes too).

The shapes come from Debian's console fonts (console-setup package: "All console fonts are
public domain by nature"), looked up by Unicode through each font's own Unicode table.
A few code page 437 symbols are not in those fonts; their shapes are drawn below. Each
generated glyph line says where it came from.

Usage: generate_font_tables.py [output path] (default: screen/font_glyphs_generated.cpp
relative to the repository root). The fonts are read from /usr/share/consolefonts.
"""
import gzip
import os
import struct
import sys

FONT_DIR = "/usr/share/consolefonts"
FONT_8X8 = "Uni2-VGA8.psf.gz"
FONT_8X16 = "Uni2-VGA16.psf.gz"

# Character code -> Unicode. 0 and 255 are blanks; 1 to 31 and 127 are the symbols the PC
# video BIOS draws for those codes; 128 to 254 are code page 437.
CONTROL_SYMBOLS = [
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6,
    0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2,
    0x25BC,
]


def code_page_table():
    table = [0x0020] + CONTROL_SYMBOLS + list(range(32, 127)) + [0x2302]
    table += [ord(bytes([c]).decode("cp437")) for c in range(128, 255)]
    table.append(0x0020)
    assert len(table) == 256
    return table


def load_psf1(path):
    """Glyph row masks (one byte per row) and the first glyph index of each code point."""
    data = gzip.open(path).read()
    if data[0:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [list(data[4 + i * height : 4 + (i + 1) * height]) for i in range(count)]
    if not mode & 2:
        sys.exit(f"{path}: the font has no Unicode table")
    unicode_to_glyph = {}
    pos, glyph, in_sequence = 4 + count * height, 0, False
    while glyph < count and pos + 1 < len(data):
        (value,) = struct.unpack_from("<H", data, pos)
        pos += 2
        if value == 0xFFFF:
            glyph, in_sequence = glyph + 1, False
        elif value == 0xFFFE:
            in_sequence = True  # combining sequences follow: not single code points
        elif not in_sequence:
            unicode_to_glyph.setdefault(value, glyph)
    return glyphs, unicode_to_glyph


def rows(picture, height):
    """Row masks of a picture drawn with '#' (ink) and '.' (background), top row first,
    placed from row `first` given as the picture's leading number."""
    first, lines = picture
    masks = [0] * height
    for i, line in enumerate(lines.split()):
        assert len(line) == 8, line
        masks[first + i] = int(line.replace("#", "1").replace(".", "0"), 2)
    return masks


def triangle_widths(height):
    return [1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1] if height == 16 else [1, 3, 5, 7, 5, 3, 1]


def triangle_right(height, first):
    """Pointer to the right: ink from column 0, widest (7 pixels) in the middle row."""
    masks = [0] * height
    for i, w in enumerate(triangle_widths(height)):
        masks[first + i] = (0xFF << (8 - w)) & 0xFE
    return masks


def triangle_left(height, first):
    """Mirror image of the right pointer, ending at column 6."""
    masks = [0] * height
    for i, w in enumerate(triangle_widths(height)):
        masks[first + i] = ((1 << w) - 1) << 1
    return masks


# Symbols missing from Uni2-VGA16, drawn on the 8x16 cell: (first row, rows).
DRAWN_8X16 = {
    0x263A: (2, ".######. #......# #.#..#.# #......# #......# #.####.# #..##..# #......# #......# .######."),
    0x263B: (2, ".######. ######## ##.##.## ######## ######## ##....## ###..### ######## ######## .######."),
    0x2665: (3, ".##.##.. #######. #######. #######. #######. .#####.. ..###... ...#...."),
    0x2663: (3, "...##... ..####.. ..####.. ##.##.## ######## ######## ##.##.## ...##... ..####.."),
    0x2660: (3, "...##... ..####.. .######. ######## ######## .######. ...##... ...##... ..####.."),
    0x25D8: (0, "######## ######## ######## ######## ######## ######## ###..### ##....## "
                "##....## ###..### ######## ######## ######## ######## ######## ########"),
    0x25CB: (4, "..####.. .##..##. .#....#. .#....#. .##..##. ..####.."),
    0x25D9: (0, "######## ######## ######## ######## ##....## #..##..# #.####.# #.####.# "
                "#..##..# ##....## ######## ######## ######## ######## ######## ########"),
    0x2642: (2, "...####. .....##. ....#.#. ...#..#. .####... ##..##.. ##..##.. ##..##.. ##..##.. .####..."),
    0x2640: (2, "..####.. .##..##. .##..##. .##..##. .##..##. ..####.. ...##... .######. ...##... ...##..."),
    0x266A: (2, "...####. ...##.## ...##..# ...##... ...##... ...##... .####... #####... ####.... .##....."),
    0x266B: (2, "..###### ..###### ..##..## ..##..## ..##..## ..##..## ..##.### .###.### ####.##. .##....."),
    0x263C: (3, "...##... #..##..# .#.##.#. ..####.. ###..### ..####.. .#.##.#. #..##..# ...##..."),
    0x2195: (2, "...##... ..####.. .######. ...##... ...##... ...##... ...##... .######. ..####.. ...##..."),
    0x25AC: (9, "#######. #######. #######. #######."),
    0x21A8: (2, "...##... ..####.. .######. ...##... ...##... ...##... .######. ..####.. ...##... ........ ########"),
    0x221F: (6, "##...... ##...... ##...... #######. #######."),
    0x2194: (6, "..#..#.. .##..##. ######## .##..##. ..#..#.."),
    0x2302: (4, "...#.... ..###... .##.##.. ##...##. ##...##. ##...##. #######."),
}

# Symbols missing from Uni2-VGA8, drawn on the 8x8 cell.
DRAWN_8X8 = {
    0x20A7: (0, "###..... #..#.... #..#.#.. ###.###. #....#.. #....#.# #.....#. ........"),
    0x2310: (3, "#######. ##...... ##......"),
    0x221E: (2, ".##.##.. #..#..#. #..#..#. .##.##.."),
    0x2229: (0, ".####... ##..##.. ##..##.. ##..##.. ##..##.. ##..##.."),
    0x2261: (1, "######.. ........ ######.. ........ ######.."),
}


def block_element(code_point, height):
    """The shade and half-block characters are regular patterns of the cell."""
    half = height // 2
    if code_point == 0x2593:  # dark shade: three of every four pixels set
        return [0xDD if r % 2 == 0 else 0x77 for r in range(height)]
    if code_point == 0x2584:  # lower half block
        return [0] * half + [0xFF] * half
    if code_point == 0x2580:  # upper half block
        return [0xFF] * half + [0] * half
    if code_point == 0x258C:  # left half block
        return [0xF0] * height
    if code_point == 0x2590:  # right half block
        return [0x0F] * height
    return None


def drawn_glyph(code_point, height):
    drawn = DRAWN_8X16 if height == 16 else DRAWN_8X8
    if code_point in drawn:
        return rows(drawn[code_point], height)
    if code_point == 0x25BA:
        return triangle_right(height, 1 if height == 16 else 0)
    if code_point == 0x25C4:
        return triangle_left(height, 1 if height == 16 else 0)
    return block_element(code_point, height)


def build(font_file, height, table):
    glyphs, unicode_to_glyph = load_psf1(os.path.join(FONT_DIR, font_file))
    out = []
    for code, code_point in enumerate(table):
        if code == 0:
            out.append(([0] * height, "blank"))  # a zeroed cell draws as background only
        elif code_point in unicode_to_glyph:
            index = unicode_to_glyph[code_point]
            out.append((glyphs[index][:height], f"{font_file} glyph {index}"))
        else:
            masks = drawn_glyph(code_point, height)
            if masks is None:
                sys.exit(f"{font_file}: no glyph for U+{code_point:04X} (code {code})")
            out.append((masks, "drawn here"))
    return out


def emit_glyphs(name, glyphs, table):
    lines = [f"const uint8_t {name}[256][{len(glyphs[0][0])}] = {{"]
    for code, (masks, origin) in enumerate(glyphs):
        values = ", ".join(f"0x{m:02X}" for m in masks)
        lines.append(f"    {{{values}}},  // {code:3d} U+{table[code]:04X} {origin}")
    lines.append("};")
    return lines


def code_page_header(table):
    """screen/code_page_437.h: the table as constant data in a header, read by the screen and
    by the translator alike (the translator never links the run time)."""
    out = [
        "// GENERATED by tools/font_tables/generate_font_tables.py; do not edit.",
        "// The Unicode character the PC draws for each of the 256 character codes: code page 437,",
        "// with the video BIOS's symbols for the control codes; codes 0 and 255 are blanks. Constant",
        "// data in a header of its own, so that the translator (which never links the run time)",
        "// reads the same table as the screen.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace screen {",
        "",
        "// clang-format off",
        "inline constexpr uint16_t code_page_437[256] = {",
    ]
    for start in range(0, 256, 8):
        out.append("    " + ", ".join(f"0x{u:04X}" for u in table[start : start + 8]) + ",")
    out += ["};", "// clang-format on", "", "}  // namespace screen", ""]
    return "\n".join(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "screen",
                                                               "font_glyphs_generated.cpp")
    table = code_page_table()
    glyphs_8x8 = build(FONT_8X8, 8, table)
    glyphs_8x16 = build(FONT_8X16, 16, table)
    out = [
        "// GENERATED by tools/font_tables/generate_font_tables.py; do not edit.",
        f"// Code page 437 glyphs from Debian's console fonts {FONT_8X8} and {FONT_8X16}",
        "// (console-setup: \"All console fonts are public domain by nature\"), looked up by",
        "// Unicode; the symbols those fonts lack are drawn by the generator. One row mask per",
        "// glyph row, most significant bit leftmost.",
        "#include \"screen/font_glyphs.h\"",
        "",
        "namespace screen {",
        "",
        "// clang-format off",
    ]
    out += emit_glyphs("glyph_rows_8x8", glyphs_8x8, table)
    out.append("")
    out += emit_glyphs("glyph_rows_8x16", glyphs_8x16, table)
    out += ["// clang-format on", "", "}  // namespace screen", ""]
    with open(path, "w") as f:
        f.write("\n".join(out))
    with open(os.path.join(os.path.dirname(path), "code_page_437.h"), "w") as f:
        f.write(code_page_header(table))


if __name__ == "__main__":
    main()
