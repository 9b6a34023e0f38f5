#!/usr/bin/env python3
"""Writes screen/font_glyphs_generated.cpp, the code page 437 glyphs of the built-in 8x8 and
8x16 fonts, and screen/code_page_437.h, the code page table that maps the 256 character
codes to Unicode (a header the translator includes too).

The shapes come from Debian's console fonts (console-setup package: "All console fonts are
public domain by nature"), looked up by Unicode through each font's own Unicode table.
Uni2-VGA* gives most glyphs; FullGreek-VGA*, built from the same VGA sources, has the up
and down triangles that Uni2-VGA* only maps to the arrows. A glyph a font merely borrows
from another character is never taken (see `genuine_glyph`), and a table in which two
characters look alike is never written (see `refuse_look_alikes`). Drawn below: the symbols
no source font has, the 8x8 Greek letters the fonts draw as other characters, and the box
drawing, from each character's four arms. Each generated glyph line says where it came from.

Usage: generate_font_tables.py [--font-dir DIR] [output path] (default output:
screen/font_glyphs_generated.cpp relative to the repository root; default font folder:
/usr/share/consolefonts, from the console-setup-linux package).
"""
import argparse
import gzip
import os
import struct
import sys
import unicodedata

FONT_DIR = "/usr/share/consolefonts"
# The main font of each size, and the font that completes it: FullGreek-VGA* has glyphs of
# their own for the up and down triangles (and so for the arrows and the diamond) where
# Uni2-VGA* has a look-alike or its replacement glyph. The drawings below rank between the
# two: they are in the PC's own proportions (FullGreek-VGA16 draws the circles of codes 9
# and 10, for one, as tall ovals).
MAIN_FONT = {8: "Uni2-VGA8.psf.gz", 16: "Uni2-VGA16.psf.gz"}
COMPLEMENT_FONT = {8: "FullGreek-VGA8.psf.gz", 16: "FullGreek-VGA16.psf.gz"}
REPLACEMENT_CHARACTER = 0xFFFD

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
    """Glyph row masks (one byte per row), the first glyph index of each code point, and the
    code points each glyph index serves."""
    data = gzip.open(path).read()
    if data[0:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [list(data[4 + i * height : 4 + (i + 1) * height]) for i in range(count)]
    if not mode & 2:
        sys.exit(f"{path}: the font has no Unicode table")
    unicode_to_glyph, glyph_to_unicode = {}, {}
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
            glyph_to_unicode.setdefault(glyph, set()).add(value)
    return glyphs, unicode_to_glyph, glyph_to_unicode


def genuine_glyph(code_point, font, table):
    """The font's glyph index for the code point, or None where the font lacks the character
    or only borrows a look-alike: its replacement glyph, or a glyph it also gives another
    character of the code page (a font without double lines maps U+2554 to the glyph of
    U+250C, for instance)."""
    _, unicode_to_glyph, glyph_to_unicode = font
    index = unicode_to_glyph.get(code_point)
    if index is None:
        return None
    served = glyph_to_unicode[index]
    if REPLACEMENT_CHARACTER in served:
        return None
    if any(other in served for other in set(table) - {code_point}):
        return None
    return index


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


# Symbols missing from Uni2-VGA16 and drawn on the 8x16 cell: (first row, rows).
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

# Symbols missing from Uni2-VGA8 and drawn on the 8x8 cell.
DRAWN_8X8 = {
    0x20A7: (0, "###..... #..#.... #..#.#.. ###.###. #....#.. #....#.# #.....#. ........"),
    0x2310: (3, "#######. ##...... ##......"),
    0x221E: (2, ".##.##.. #..#..#. #..#..#. .##.##.."),
    0x2229: (0, ".####... ##..##.. ##..##.. ##..##.. ##..##.. ##..##.."),
    0x2261: (1, "######.. ........ ######.. ........ ######.."),
}

# Greek letters and the like that Uni2-VGA8 and FullGreek-VGA8 do have but draw as other
# characters (alpha as sharp s, capital gamma as a box-drawing tee, small delta as capital
# sigma, phi as the division sign, ...): drawn here in the fonts' style and used instead.
REDRAWN_8X8 = {
    0x03B1: (2, ".###.##. ##.###.. ##..#... ##.###.. .###.##."),
    0x0393: (0, "#######. ##...##. ##...... ##...... ##...... ##...... ##......"),
    0x03C0: (1, "#######. .##.##.. .##.##.. .##.##.. .##.##.. .##.##.."),
    0x03A3: (0, "#######. ##...##. .##..... ..##.... .##..... ##...##. #######."),
    0x03C3: (2, ".######. ##.##... ##.##... ##.##... .###...."),
    0x03C4: (1, ".######. ##.##... ...##... ...##... ...##... ...###.."),
    0x03A6: (0, "######.. ..##.... .####... ##..##.. ##..##.. .####... ..##.... ######.."),
    0x0398: (0, "..###... .##.##.. ##...##. #######. ##...##. .##.##.. ..###..."),
    0x03A9: (0, "..###... .##.##.. ##...##. ##...##. .##.##.. .##.##.. ###.###."),
    0x03B4: (0, "..####.. .##..... ..##.... .#####.. ##..##.. ##..##.. .####..."),
    0x03C6: (0, ".....##. ....##.. .######. ##.##.## ##.##.## .######. .##..... ##......"),
    0x03B5: (0, "..####.. .##..... ##...... #####... ##...... .##..... ..####.."),
}

# Characters whose glyph in the source fonts of a size is a picture of another character.
FONT_GLYPH_WRONG = {8: set(REDRAWN_8X8), 16: set()}


# Box drawing: each character is drawn from its four arms (none, single or double line),
# read from its Unicode name, with the lines where the fonts' own single- and double-line
# characters have them. For 8x16 this gives FullGreek-VGA16's glyphs exactly; the 8x8 fonts
# draw the mixed single/double characters with thinner lines that do not meet their
# neighbours, so both sizes take these drawings.
UP, DOWN, LEFT, RIGHT = range(4)
OPPOSITE = {UP: DOWN, DOWN: UP, LEFT: RIGHT, RIGHT: LEFT}
LINE_WEIGHTS = {"LIGHT": 1, "SINGLE": 1, "DOUBLE": 2}
ARM_WORDS = {"UP": [UP], "DOWN": [DOWN], "LEFT": [LEFT], "RIGHT": [RIGHT],
             "VERTICAL": [UP, DOWN], "HORIZONTAL": [LEFT, RIGHT]}
# Where the lines of each weight lie across their arm: columns of vertical lines, rows of
# horizontal ones, as (first, last).
VERTICAL_LINES = {1: [(3, 4)], 2: [(2, 3), (5, 6)]}
HORIZONTAL_LINES = {8: {1: [(4, 4)], 2: [(2, 2), (4, 4)]},
                    16: {1: [(7, 7)], 2: [(6, 6), (8, 8)]}}


def box_arms(code_point):
    """[up, down, left, right] line weights (0 none, 1 single, 2 double) of a box-drawing
    character, from names such as "BOX DRAWINGS DOWN SINGLE AND LEFT DOUBLE"; None for any
    other character."""
    name = unicodedata.name(chr(code_point), "")
    prefix = "BOX DRAWINGS "
    if not name.startswith(prefix):
        return None
    rest, overall = name[len(prefix):], None
    first = rest.split()[0]
    if first in ("LIGHT", "DOUBLE"):
        overall, rest = LINE_WEIGHTS[first], rest[len(first) + 1:]
    arms = [0, 0, 0, 0]
    for part in rest.split(" AND "):
        words = part.split()
        weight = LINE_WEIGHTS.get(words[-1]) if len(words) == 2 else overall
        if len(words) > 2 or words[0] not in ARM_WORDS or not weight:
            sys.exit(f"U+{code_point:04X} {name}: not a box-drawing name this generator reads")
        for arm in ARM_WORDS[words[0]]:
            arms[arm] = weight
    return arms


def box_glyph(arms, height):
    """Each arm's line (or pair of lines) runs from its edge of the cell to where it meets
    the lines across it: a straight single line, or a straight double one with nothing
    double on its side, goes on through; an ending line stops at the near line of a double
    that passes straight through and at the far line of anything else, except that at a
    double corner the inner line of a double arm stops at the near line."""
    grid = [[0] * 8 for _ in range(height)]

    def lines(arm, weight):
        return VERTICAL_LINES[weight] if arm in (UP, DOWN) else HORIZONTAL_LINES[height][weight]

    for arm in (UP, DOWN, LEFT, RIGHT):
        weight = arms[arm]
        if not weight:
            continue
        vertical = arm in (UP, DOWN)
        length = height if vertical else 8
        edge = 0 if arm in (UP, LEFT) else length - 1
        step = 1 if edge == 0 else -1
        sides = (LEFT, RIGHT) if vertical else (UP, DOWN)  # the arms across this one
        across = max(arms[side] for side in sides)
        across_through = all(arms[side] for side in sides)
        straight = arms[OPPOSITE[arm]] == weight
        # The lines across, nearest to this arm's edge first; near and far as the pixel of
        # each that lies farthest from the edge.
        crossing = sorted(lines(sides[0], across) if across else [],
                          key=lambda span: abs(span[0] - edge))
        for index, (first, last) in enumerate(lines(arm, weight)):
            side = sides[index] if weight == 2 else None  # the side this line of a pair is on
            near = max(crossing[0], key=lambda p: abs(p - edge)) if crossing else None
            far = max(crossing[-1], key=lambda p: abs(p - edge)) if crossing else None
            if not across or (straight and (weight == 1 or across == 1 or not arms[side])):
                target = length - 1 - edge
            elif straight:
                target = near
            elif weight == 1:
                target = near if across == 2 and across_through else far
            elif across == 1:
                target = far
            elif across_through:
                target = near
            else:
                target = near if arms[side] else far
            for along in range(edge, target + step, step):
                for position in range(first, last + 1):
                    if vertical:
                        grid[along][position] = 1
                    else:
                        grid[position][along] = 1
    return [int("".join(map(str, row)), 2) for row in grid]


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
    drawn = DRAWN_8X16 if height == 16 else {**DRAWN_8X8, **REDRAWN_8X8}
    if code_point in drawn:
        return rows(drawn[code_point], height)
    if code_point == 0x25BA:
        return triangle_right(height, 1 if height == 16 else 0)
    if code_point == 0x25C4:
        return triangle_left(height, 1 if height == 16 else 0)
    arms = box_arms(code_point)
    if arms is not None:
        return box_glyph(arms, height)
    return block_element(code_point, height)


def build(font_dir, height, table):
    def font_source(name):
        font = load_psf1(os.path.join(font_dir, name))

        def glyph(code_point):
            index = genuine_glyph(code_point, font, table)
            return None if index is None else (font[0][index][:height], f"{name} glyph {index}")

        return glyph

    def drawing(code_point):
        masks = drawn_glyph(code_point, height)
        return None if masks is None else (masks, "drawn here")

    main = font_source(MAIN_FONT[height])
    complement = font_source(COMPLEMENT_FONT[height])
    out = []
    for code, code_point in enumerate(table):
        if code == 0:
            out.append(([0] * height, "blank"))  # a zeroed cell draws as background only
            continue
        wrong = code_point in FONT_GLYPH_WRONG[height]
        sources = [drawing] if wrong else [main, drawing, complement]
        found = next((g for g in (source(code_point) for source in sources) if g), None)
        if found is None:
            sys.exit(f"8x{height}: neither {MAIN_FONT[height]} nor {COMPLEMENT_FONT[height]} has"
                     f" a glyph of its own for U+{code_point:04X} (code {code}), and none is"
                     " drawn here")
        out.append(found)
    refuse_look_alikes(out, table, height)
    return out


def refuse_look_alikes(glyphs, table, height):
    """Two characters drawn alike mean one of them took a stand-in picture: stop rather than
    write a table in which a program's characters cannot be told apart."""
    seen = {}
    for code, (masks, origin) in enumerate(glyphs):
        if not any(masks):
            if table[code] != 0x0020:
                sys.exit(f"8x{height}: code {code} (U+{table[code]:04X}) is blank ({origin})")
            continue
        key = tuple(masks)
        if key in seen:
            sys.exit(f"8x{height}: codes {seen[key]} and {code} have the same picture ({origin})")
        seen[key] = code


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
    parser = argparse.ArgumentParser(description="Writes the built-in font tables.")
    parser.add_argument("--font-dir", default=FONT_DIR, help="folder of the console fonts")
    parser.add_argument("output", nargs="?",
                        default=os.path.join(root, "screen", "font_glyphs_generated.cpp"))
    args = parser.parse_args()
    table = code_page_table()
    glyphs_8x8 = build(args.font_dir, 8, table)
    glyphs_8x16 = build(args.font_dir, 16, table)
    out = [
        "// GENERATED by tools/font_tables/generate_font_tables.py; do not edit.",
        "// Code page 437 glyphs from Debian's console fonts " + ", ".join(
            [MAIN_FONT[8], COMPLEMENT_FONT[8], MAIN_FONT[16], COMPLEMENT_FONT[16]]),
        "// (console-setup: \"All console fonts are public domain by nature\"), looked up by",
        "// Unicode; the symbols those fonts lack or draw wrong, and the box drawing, are drawn",
        "// by the generator. One row mask per glyph row, most significant bit leftmost.",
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
    with open(args.output, "w") as f:
        f.write("\n".join(out))
    with open(os.path.join(os.path.dirname(args.output), "code_page_437.h"), "w") as f:
        f.write(code_page_header(table))


if __name__ == "__main__":
    main()
