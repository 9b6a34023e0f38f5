// The graphics statements and functions of translated programs: PSET, PRESET, POINT, LINE,
// CIRCLE, PAINT, DRAW, VIEW, WINDOW, PMAP, GET, PUT and PALETTE. Each works on the dest (the
// active page), POINT(x, y) and GET on the source; each does nothing (a function returns 0)
// while a run-time error is pending, checks its arguments before it changes anything, and
// raises 5 (Illegal function call) for an argument out of range or a text screen, 6
// (Overflow) for a coordinate that maps outside -32768 to 32767. Every pixel written is
// clipped to the graphics viewport.
//
// Coordinates are the program's (WINDOW) coordinates; optional parts travel as a `present`
// bit set, as the console statements take them.
#pragma once

#include <cstdint>

#include "screen/image_record.h"
#include "values/basic_string.h"

namespace drawing {

// Bits of `present` shared by the statements that take one point and a colour.
inline constexpr int32_t StepGiven = 1;    // the point is relative to the last point
inline constexpr int32_t ColourGiven = 2;  // a colour argument was given

// PSET [STEP](x, y) [, colour] and PRESET: without a colour PSET uses the image's drawing
// colour and PRESET its background.
void pset(double x, double y, int32_t colour, int32_t present);
void preset(double x, double y, int32_t colour, int32_t present);

// POINT(x, y): the colour of the pixel on the source, -1 outside the viewport.
int32_t point(double x, double y);
// POINT(n): the last point, 0 and 1 in viewport coordinates, 2 and 3 in WINDOW coordinates.
float point_coordinate(int32_t n);
// POINT(x, y) and POINT(n) as one function of one or two arguments.
inline float point_function(double x, double y, int32_t y_given) {
    return y_given ? float(point(x, y)) : point_coordinate(int32_t(x));
}

// LINE [[STEP](x1, y1)] - [STEP](x2, y2) [, [colour] [, B | BF] [, style]].
inline constexpr int32_t LineFirstGiven = 4;   // (x1, y1) given; else the last point
inline constexpr int32_t LineFirstStep = 8;    // STEP before (x1, y1)
inline constexpr int32_t LineSecondStep = 16;  // STEP before (x2, y2)
inline constexpr int32_t LineStyleGiven = 32;
enum LineBox : int32_t { LinePlain = 0, LineBoxOutline = 1, LineBoxFilled = 2 };
void line(double x1, double y1, double x2, double y2, int32_t colour, int32_t box, int32_t style,
          int32_t present);

// CIRCLE [STEP](x, y), radius [, [colour] [, [start] [, [end] [, aspect]]]].
inline constexpr int32_t CircleStartGiven = 4;
inline constexpr int32_t CircleEndGiven = 8;
inline constexpr int32_t CircleAspectGiven = 16;
void circle(double x, double y, double radius, int32_t colour, double start, double end,
            double aspect, int32_t present);

// PAINT [STEP](x, y) [, colour [, border]] and PAINT [STEP](x, y), tile$ [, border
// [, background$]].
inline constexpr int32_t PaintBorderGiven = 4;
inline constexpr int32_t PaintBackgroundGiven = 8;
void paint(double x, double y, int32_t colour, int32_t border, int32_t present);
void paint_tile(double x, double y, const values::BasicString* tile, int32_t border,
                const values::BasicString* background, int32_t present);

// PAINT as translated programs call it: the third argument, a number or a string, says
// which of the two it is.
inline void paint(double x, double y, int32_t colour, int32_t border,
                  const values::BasicString* /*background*/, int32_t present) {
    paint(x, y, colour, border, present);
}
inline void paint(double x, double y, const values::BasicString* tile, int32_t border,
                  const values::BasicString* background, int32_t present) {
    paint_tile(x, y, tile, border, background, present);
}

// DRAW macro$.
void draw(const values::BasicString* macro);

// VIEW [[SCREEN] (x1, y1) - (x2, y2) [, [colour] [, border]]].
inline constexpr int32_t ViewRectGiven = 1;
inline constexpr int32_t ViewScreen = 2;
inline constexpr int32_t ViewColourGiven = 4;
inline constexpr int32_t ViewBorderGiven = 8;
void view(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t border,
          int32_t present);

// WINDOW [[SCREEN] (x1, y1) - (x2, y2)].
inline constexpr int32_t WindowRectGiven = 1;
inline constexpr int32_t WindowScreen = 2;
void window(double x1, double y1, double x2, double y2, int32_t present);

// The last point to the middle of the viewport, as a new or cleared screen has it.
void centre_last_point(screen::ImageRecord& r);

// PMAP(coordinate, n): n 0 and 1 map WINDOW x and y to the viewport, 2 and 3 back.
float pmap(double coordinate, int32_t n);

// The bytes of an array that GET fills and PUT reads: from the element given to the end.
struct Bytes {
    uint8_t* data;
    int64_t size;
};

// GET [STEP](x1, y1) - [STEP](x2, y2), array: from the source into the array.
inline constexpr int32_t GetFirstStep = 1;
inline constexpr int32_t GetSecondStep = 2;
void get_image(double x1, double y1, double x2, double y2, Bytes array, int32_t present);

// PUT [STEP](x, y), array [, PSET | PRESET | AND | OR | XOR] (XOR when no action).
enum PutAction : int32_t { PutXor = 0, PutPset = 1, PutPreset = 2, PutAnd = 3, PutOr = 4 };
void put_image(double x, double y, Bytes array, int32_t action, int32_t present);

// The array bytes a GET of a w x h rectangle needs on the dest (the classic size formula).
int64_t image_array_bytes(int32_t width, int32_t height);

// PALETTE (every attribute back to its mode's default colour) and PALETTE attribute, colour.
void palette(int32_t attribute, int32_t colour, int32_t present);
// PALETTE USING array: one colour per attribute from the first element; -1 keeps an entry.
// `element_bytes` is 2 for an INTEGER array, 4 for a LONG one.
void palette_using(Bytes array, int32_t element_bytes);

}  // namespace drawing
