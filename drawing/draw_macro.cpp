// DRAW: the macro language of moves (U D L R E F G H M), the B and N prefixes, angles (A,
// TA), colour (C), scale (S), PAINT (P) and substrings (X), with numbers written out or taken
// from variables through VARPTR$ ("=" + VARPTR$(n)).
#include <cctype>
#include <cmath>
#include <numbers>

#include "drawing/drawing.h"
#include "drawing/drawing_state.h"
#include "drawing/private/canvas.h"
#include "runtime/errors.h"
#include "values/arithmetic.h"
#include "values/variable_names.h"

namespace drawing {

namespace {

// The eight one-letter moves: the step across and down for a distance of 1.
struct MoveRow {
    char letter;
    int8_t dx, dy;
};
constexpr MoveRow move_rows[] = {{'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
                                 {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1}};

// X nests macros in macros; a macro that names itself would never end.
constexpr int32_t MaxDepth = 32;

struct Macro {
    const uint8_t* text;
    int32_t length;
    int32_t at = 0;

    bool done() const { return at >= length; }
    uint8_t peek() const { return at < length ? text[at] : 0; }
    void skip_blanks() {
        while (at < length && (text[at] == ' ' || text[at] == ';' || text[at] == '\t')) ++at;
    }
};

class Drawer {
public:
    explicit Drawer(ImageRecord& r) : r_(r) {
        x_ = to_view_x(r, r.pen_x);
        y_ = to_view_y(r, r.pen_y);
    }

    // False after an error was raised.
    bool run(Macro m, int32_t depth) {
        if (depth > MaxDepth) return fail(7);
        bool no_draw = false, no_move = false;
        for (;;) {
            m.skip_blanks();
            if (m.done()) return true;
            const uint8_t letter = uint8_t(std::toupper(m.text[m.at++]));
            const MoveRow* move = nullptr;
            for (const MoveRow& row : move_rows)
                if (row.letter == letter) move = &row;
            if (move != nullptr) {
                double n = 1;
                if (has_number(m) && !number(m, n, false)) return false;
                if (!step(move->dx * n, move->dy * n, no_draw, no_move)) return false;
                no_draw = no_move = false;
                continue;
            }
            switch (letter) {
                case 'B':
                    no_draw = true;
                    continue;
                case 'N':
                    no_move = true;
                    continue;
                case 'M':
                    if (!move_to(m, no_draw, no_move)) return false;
                    no_draw = no_move = false;
                    continue;
                case 'A': {
                    double n;
                    if (!number(m, n, false)) return false;
                    if (n < 0 || n > 3) return fail(5);
                    r_.draw_angle = n * 90;
                    continue;
                }
                case 'T': {
                    m.skip_blanks();
                    if (std::toupper(m.peek()) != 'A') return fail(5);
                    ++m.at;
                    double n;
                    if (!number(m, n, true)) return false;
                    if (n < -360 || n > 360) return fail(5);
                    r_.draw_angle = n;
                    continue;
                }
                case 'C': {
                    double n;
                    uint32_t c;
                    if (!number(m, n, false) || !colour_argument(r_, int32_t(n), c)) return false;
                    r_.draw_colour = c;
                    continue;
                }
                case 'S': {
                    double n;
                    if (!number(m, n, false)) return false;
                    if (n < 0 || n > 255) return fail(5);
                    // The record keeps the factor: S4 draws a unit as one pixel.
                    r_.draw_scale = n / 4;
                    continue;
                }
                case 'P':
                    if (!paint_here(m)) return false;
                    continue;
                case 'X': {
                    const values::NamedVariable* v = variable(m);
                    if (v == nullptr) return false;
                    if (v->kind != values::VariableKind::String) return fail(5);
                    const values::BasicString* s = *static_cast<values::BasicString**>(v->address);
                    if (s != nullptr && s->length > 0 && !run(Macro{s->text, s->length}, depth + 1))
                        return false;
                    continue;
                }
            }
            return fail(5);
        }
    }

    // The DRAW position goes back to the image as its last point.
    void finish() { set_last_point(r_, from_view_x(r_, x_), from_view_y(r_, y_)); }

private:
    ImageRecord& r_;
    double x_, y_;  // viewport coordinates, fractions kept between moves

    static bool fail(int32_t code) {
        runtime::error_raise(code);
        return false;
    }

    static bool has_number(Macro& m) {
        m.skip_blanks();
        const uint8_t c = m.peek();
        return (c >= '0' && c <= '9') || c == '=';
    }

    // VARPTR$'s three characters after X or "=".
    static const values::NamedVariable* variable(Macro& m) {
        m.skip_blanks();
        const values::NamedVariable* v = values::named_variable(m.text + m.at, m.length - m.at);
        if (v == nullptr) {
            runtime::error_raise(5);
            return nullptr;
        }
        m.at += 3;
        return v;
    }

    // A whole number written out (with a sign where `sign` allows it) or a variable's value
    // through "=" VARPTR$.
    static bool number(Macro& m, double& out, bool sign) {
        m.skip_blanks();
        if (m.peek() == '=') {
            ++m.at;
            const values::NamedVariable* v = variable(m);
            if (v == nullptr) return false;
            switch (v->kind) {
                case values::VariableKind::Integer:
                    out = *static_cast<int16_t*>(v->address);
                    return true;
                case values::VariableKind::Long:
                    out = *static_cast<int32_t*>(v->address);
                    return true;
                case values::VariableKind::Single:
                    out = std::floor(*static_cast<float*>(v->address) + 0.5);
                    return true;
                case values::VariableKind::Double:
                    out = std::floor(*static_cast<double*>(v->address) + 0.5);
                    return true;
                case values::VariableKind::String:
                    return fail(5);
            }
            return fail(5);
        }
        double s = 1;
        if (sign && (m.peek() == '+' || m.peek() == '-')) {
            s = m.peek() == '-' ? -1 : 1;
            ++m.at;
            m.skip_blanks();
        }
        if (!(m.peek() >= '0' && m.peek() <= '9')) return fail(5);
        double v = 0;
        while (m.peek() >= '0' && m.peek() <= '9') {
            v = v * 10 + (m.peek() - '0');
            if (v > 32767) return fail(6);
            ++m.at;
        }
        out = s * v;
        return true;
    }

    // A move by (dx, dy) units, scaled by S/4 and turned by the angle.
    bool step(double dx, double dy, bool no_draw, bool no_move) {
        // S0 counts as S4.
        const double k = r_.draw_scale > 0 ? r_.draw_scale : 1;
        const double a = r_.draw_angle * std::numbers::pi / 180;
        const double ca = std::cos(a), sa = std::sin(a);
        // Counter-clockwise on the screen, where y grows downward.
        const double tx = (dx * ca + dy * sa) * k, ty = (dy * ca - dx * sa) * k;
        return go(x_ + tx, y_ + ty, no_draw, no_move);
    }

    bool go(double nx, double ny, bool no_draw, bool no_move) {
        int32_t ax, ay, bx, by;
        if (!to_pixel(x_, r_.view_origin_x, ax) || !to_pixel(y_, r_.view_origin_y, ay) ||
            !to_pixel(nx, r_.view_origin_x, bx) || !to_pixel(ny, r_.view_origin_y, by))
            return false;
        if (!no_draw) {
            int32_t bit = 0;
            plot_line(r_, ax, ay, bx, by, r_.draw_colour, 0xFFFF, bit);
        }
        if (!no_move) {
            x_ = nx;
            y_ = ny;
        }
        return true;
    }

    // M x,y to a point; M +x,y or M -x,y by an offset (scaled and turned like a move).
    bool move_to(Macro& m, bool no_draw, bool no_move) {
        m.skip_blanks();
        const bool relative = m.peek() == '+' || m.peek() == '-';
        double x, y;
        if (!number(m, x, true)) return false;
        m.skip_blanks();
        if (m.peek() != ',') return fail(5);
        ++m.at;
        if (!number(m, y, true)) return false;
        if (relative) return step(x, y, no_draw, no_move);
        return go(x, y, no_draw, no_move);
    }

    // P colour,border: PAINT from the DRAW position.
    bool paint_here(Macro& m) {
        double c, b;
        if (!number(m, c, false)) return false;
        m.skip_blanks();
        if (m.peek() != ',') return fail(5);
        ++m.at;
        if (!number(m, b, false)) return false;
        uint32_t fill, border;
        int32_t px, py;
        if (!colour_argument(r_, int32_t(c), fill) || !colour_argument(r_, int32_t(b), border) ||
            !to_pixel(x_, r_.view_origin_x, px) || !to_pixel(y_, r_.view_origin_y, py))
            return false;
        Tile tile;
        tile.colours[0][0] = fill;
        tile.width = tile.height = 1;
        return fill_region(r_, px, py, border, tile);
    }
};

}  // namespace

void draw(const values::BasicString* macro) {
    ImageRecord* r = drawing_target();
    if (r == nullptr || macro == nullptr) return;
    Drawer drawer(*r);
    const bool ok = drawer.run(Macro{macro->text, macro->length}, 0);
    // The moves made before an error stand, as their pixels do.
    (void)ok;
    drawer.finish();
}

}  // namespace drawing
