// Parsing the graphics statements, whose points, STEP, `-`, B/BF and action words are
// syntax of their own. Each becomes a row of the table below with its arguments in fixed
// places (null where left out) and, last, a literal of the `present` bits the run time's
// call takes (STEP, the optional parts given, B or BF, the PUT action), so the checker and
// the generator treat them as any other row.
#include "translator/private/parser_state.h"

// The rows name only the members they set; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace basc {

namespace {

using enum ParamKind;

// opt marks a place the statement may leave empty, with omitted as the text handed to
// optional_param for it; most optional places here take "0", and PAINT's background string takes
// "nullptr".
constexpr Param opt(ParamKind kind, std::string_view omitted = "0") {
    return optional_param(kind, omitted);
}

// The run time's bits (drawing/drawing.h), as the parser sets them.
constexpr int StepGiven = 1, ColourGiven = 2;
// Bits 1 and 2 (StepGiven, ColourGiven) are shared, and each statement's own bits start at 4, so
// one value means different things per statement. LINE uses its own STEP bits rather than
// StepGiven: `LINE (1,2)-STEP(3,4),5` gives LineFirstGiven 4 | LineSecondStep 16 | ColourGiven 2 =
// 22.
constexpr int LineFirstGiven = 4, LineFirstStep = 8, LineSecondStep = 16, LineStyleGiven = 32;
constexpr int CircleStartGiven = 4, CircleEndGiven = 8, CircleAspectGiven = 16;
constexpr int PaintBorderGiven = 4, PaintBackgroundGiven = 8;
// VIEW and WINDOW number their bits from 1 and have no STEP bit, since their points are parsed
// with STEP forbidden.
constexpr int ViewRectGiven = 1, ViewScreen = 2, ViewColourGiven = 4, ViewBorderGiven = 8;
constexpr int WindowRectGiven = 1, WindowScreen = 2;
// GET's bits say only which of its two points had STEP; it has no colour.
constexpr int GetFirstStep = 1, GetSecondStep = 2;

// Each enumerator is an index into graphics_rows, so the order here must match the order of the
// rows there, 0 (PSET) to 13 (the indexed PALETTE USING).
enum Row {
    Pset,
    Preset,
    Line,
    Circle,
    Paint,
    View,
    Window,
    Get,
    GetAt,
    Put,
    PutAt,
    Palette,
    PaletteUsing,
    PaletteUsingAt
};

// Each {N} in a call is argument N of the statement. The trailing required Long places are filled
// by the parser with number literals: the present bits, LINE's box kind at 5 and PUT's action. The
// two PALETTE USING rows hold only the array and its index. The At rows pass the index to
// array_bytes_from.
const StatementRow graphics_rows[] = {
    {.name = "PSET",
     .params = {{{Double}, {Double}, opt(Long), {Long}}},
     .call = "drawing::pset({0}, {1}, {2}, {3})"},
    {.name = "PRESET",
     .params = {{{Double}, {Double}, opt(Long), {Long}}},
     .call = "drawing::preset({0}, {1}, {2}, {3})"},
    {.name = "LINE",
     .params =
         {{opt(Double), opt(Double), {Double}, {Double}, opt(Long), {Long}, opt(Long), {Long}}},
     .call = "drawing::line({0}, {1}, {2}, {3}, {4}, {5}, {6}, {7})"},
    {.name = "CIRCLE",
     .params =
         {{{Double}, {Double}, {Double}, opt(Long), opt(Double), opt(Double), opt(Double), {Long}}},
     .call = "drawing::circle({0}, {1}, {2}, {3}, {4}, {5}, {6}, {7})"},
    {.name = "PAINT",
     .params = {{{Double}, {Double}, opt(LongOrString), opt(Long), opt(String, "nullptr"), {Long}}},
     .call = "drawing::paint({0}, {1}, {2}, {3}, {4}, {5})"},
    {.name = "VIEW",
     .params = {{opt(Long), opt(Long), opt(Long), opt(Long), opt(Long), opt(Long), {Long}}},
     .call = "drawing::view({0}, {1}, {2}, {3}, {4}, {5}, {6})"},
    {.name = "WINDOW",
     .params = {{opt(Double), opt(Double), opt(Double), opt(Double), {Long}}},
     .call = "drawing::window({0}, {1}, {2}, {3}, {4})"},
    {.name = "GET",
     .params = {{{Double}, {Double}, {Double}, {Double}, {Array}, {Long}}},
     .call = "drawing::get_image({0}, {1}, {2}, {3}, program::array_bytes({4}), {5})"},
    {.name = "GET",
     .params = {{{Double}, {Double}, {Double}, {Double}, {Array}, {Long}, {Long}}},
     .call = "drawing::get_image({0}, {1}, {2}, {3}, program::array_bytes_from({4}, {5}), {6})"},
    {.name = "PUT",
     .params = {{{Double}, {Double}, {Array}, {Long}, {Long}}},
     .call = "drawing::put_image({0}, {1}, program::array_bytes({2}), {3}, {4})"},
    {.name = "PUT",
     .params = {{{Double}, {Double}, {Array}, {Long}, {Long}, {Long}}},
     .call = "drawing::put_image({0}, {1}, program::array_bytes_from({2}, {3}), {4}, {5})"},
    {.name = "PALETTE",
     .params = {{opt(Long), opt(Long), {Long}}},
     .call = "drawing::palette({0}, {1}, {2})"},
    {.name = "PALETTE",
     .params = {{{Array}}},
     .call = "drawing::palette_using(program::array_bytes({0}), program::array_element_size({0}))"},
    {.name = "PALETTE",
     .params = {{{Array}, {Long}}},
     .call = "drawing::palette_using(program::array_bytes_from({0}, {1}), "
             "program::array_element_size({0}))"},
};

// PUT's action words, in the run time's order of drawing::PutAction.
constexpr std::string_view put_actions[] = {"XOR", "PSET", "PRESET", "AND", "OR"};

}  // namespace

// The literal's text is the decimal value, e.g. present 22 becomes the Number "22", placed at the
// given position.
ExprPtr number_literal(Position at, int value) {
    ExprPtr e = make_expr(ExprKind::Number, at);
    e->text = std::to_string(value);
    return e;
}

// Only these six names answer true; LINE, VIEW, GET and PUT do not, and have parse functions of
// their own below.
bool is_graphics_statement(const std::string& name) {
    return name == "PSET" || name == "PRESET" || name == "CIRCLE" || name == "PAINT" ||
           name == "WINDOW" || name == "PALETTE";
}

// Sizing args to the row's place count leaves every place null, so the parsers below can write
// places by index. GET and PUT may later switch to their At row and resize.
BuiltinStmt* Parser::begin_graphics(std::unique_ptr<BuiltinStmt>& s, int row) {
    begin_statement(s);
    s->row = &graphics_rows[row];
    s->args.resize(size_t(param_count(s->row->params)));
    return s.get();
}

// point -> [STEP] '(' expression ',' expression ')'
bool Parser::parse_point(ExprPtr& x, ExprPtr& y, bool* step) {
    // STEP is accepted before the point. A null step means the caller forbids STEP, which is
    // reported and fails.
    const bool has_step = accept_keyword(Keyword::Step);
    if (step) {
        *step = has_step;
    } else if (has_step) {
        error_here("STEP cannot stand here");
        return false;
    }
    if (!expect(TokenKind::LeftParen, "'('")) return false;
    x = parse_expression();
    if (!x || !expect(TokenKind::Comma, "','")) return false;
    y = parse_expression();
    return y && expect(TokenKind::RightParen, "')'");
}

// An optional argument before a ',' or the statement's end: false after an error.
bool Parser::parse_optional(ExprPtr& into) {
    // An empty place (next token a ',' or the statement's end) leaves into null and succeeds.
    // Callers set a present bit only when into is non-null, so `PSET (1,2),` leaves ColourGiven
    // clear.
    if (at(TokenKind::Comma) || at_statement_end()) return true;
    into = parse_expression();
    return into != nullptr;
}

// array_argument -> name [ '(' expression ')' ]
bool Parser::parse_array_argument(ExprPtr& array, ExprPtr& index) {
    // The name becomes a Variable expression. An optional single index follows in parentheses, and
    // a second index fails at the expected ')'.
    if (!at(TokenKind::Name)) {
        error_here("expected the name of an array");
        return false;
    }
    array = make_expr(ExprKind::Variable, peek().at);
    array->text = advance().text;
    if (!accept(TokenKind::LeftParen)) return true;
    index = parse_expression();
    return index && expect(TokenKind::RightParen, "')' (one index of a one-dimensional array)");
}

// pset -> (PSET | PRESET) point [',' colour]
void Parser::parse_pset(Block& into, bool reset) {
    std::unique_ptr<BuiltinStmt> s;
    begin_graphics(s, reset ? Preset : Pset);
    // Skips the PSET or PRESET word itself.
    advance();
    bool step;
    int present = 0;
    if (!parse_point(s->args[0], s->args[1], &step)) return skip_statement();
    if (accept(TokenKind::Comma)) {
        if (!parse_optional(s->args[2])) return skip_statement();
        if (s->args[2]) present |= ColourGiven;
    }
    // e.g. `PSET STEP(3,4),7` gives ColourGiven 2 | StepGiven 1 = 3.
    s->args[3] = number_literal(s->at, present | (step ? StepGiven : 0));
    into.push_back(std::move(s));
}

// line -> LINE [point] '-' point [',' [colour] [',' [B | BF] [',' style]]]
void Parser::parse_graphics_line(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_graphics(s, Line);
    advance();
    int present = 0, box = 0;
    bool step;
    // A statement starting with '-' has no first point: args 0 and 1 stay null and LineFirstGiven
    // stays clear.
    if (!at(TokenKind::Minus)) {
        if (!parse_point(s->args[0], s->args[1], &step)) return skip_statement();
        present |= LineFirstGiven | (step ? LineFirstStep : 0);
    }
    if (!expect(TokenKind::Minus, "'-' before the line's end point") ||
        !parse_point(s->args[2], s->args[3], &step))
        return skip_statement();
    // step now holds the second point's STEP, since parse_point writes it before anything can
    // fail.
    if (step) present |= LineSecondStep;
    if (accept(TokenKind::Comma)) {
        if (!parse_optional(s->args[4])) return skip_statement();
        if (s->args[4]) present |= ColourGiven;
        if (accept(TokenKind::Comma)) {
            // B gives box 1, BF 2, and 0 stays when the place is empty, as in `LINE
            // -(5,5),,,&HFF`.
            if (at_name("B") || at_name("BF")) {
                box = advance().text == "B" ? 1 : 2;
            } else if (!at(TokenKind::Comma) && !at_statement_end()) {
                error_here("expected B or BF");
                return skip_statement();
            }
            if (accept(TokenKind::Comma)) {
                if (!parse_optional(s->args[6])) return skip_statement();
                if (s->args[6]) present |= LineStyleGiven;
            }
        }
    }
    // e.g. `LINE (0,0)-(9,9),3,BF` gives box 2 and present LineFirstGiven 4 | ColourGiven 2 = 6.
    s->args[5] = number_literal(s->at, box);
    s->args[7] = number_literal(s->at, present);
    into.push_back(std::move(s));
}

// circle -> CIRCLE point ',' radius [',' [colour] [',' [start] [',' [end] [',' aspect]]]]
void Parser::parse_circle(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_graphics(s, Circle);
    advance();
    bool step;
    if (!parse_point(s->args[0], s->args[1], &step) ||
        !expect(TokenKind::Comma, "',' and a radius"))
        return skip_statement();
    s->args[2] = parse_expression();
    if (!s->args[2]) return skip_statement();
    int present = step ? StepGiven : 0;
    constexpr int bits[] = {ColourGiven, CircleStartGiven, CircleEndGiven, CircleAspectGiven};
    // Places 3 to 6 are colour, start, end and aspect, each matched by bits[k - 3]. The loop stops
    // at the first place with no leading ','. `CIRCLE (5,5),4,,,1.5` leaves 3 and 4 null and puts
    // 1.5 in place 5, setting CircleEndGiven 8.
    for (size_t k = 3; k < 7 && accept(TokenKind::Comma); ++k) {
        if (!parse_optional(s->args[k])) return skip_statement();
        if (s->args[k]) present |= bits[k - 3];
    }
    s->args[7] = number_literal(s->at, present);
    into.push_back(std::move(s));
}

// paint -> PAINT point [',' [colour | tile$] [',' [border] [',' background$]]]
void Parser::parse_paint(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_graphics(s, Paint);
    advance();
    bool step;
    if (!parse_point(s->args[0], s->args[1], &step)) return skip_statement();
    int present = step ? StepGiven : 0;
    constexpr int bits[] = {ColourGiven, PaintBorderGiven, PaintBackgroundGiven};
    // Places 2 to 4 are colour or tile string, border and background; an omitted background takes
    // "nullptr" from its row.
    for (size_t k = 2; k < 5 && accept(TokenKind::Comma); ++k) {
        if (!parse_optional(s->args[k])) return skip_statement();
        if (s->args[k]) present |= bits[k - 2];
    }
    s->args[5] = number_literal(s->at, present);
    into.push_back(std::move(s));
}

// rectangle -> [SCREEN] '(' x1 ',' y1 ')' '-' '(' x2 ',' y2 ')', into arguments 0 to 3; VIEW
// and WINDOW share their bits for the rectangle (1) and SCREEN (2).
bool Parser::parse_rectangle(BuiltinStmt& s, int& present) {
    // This lets WINDOW use the View constants through this shared function.
    static_assert(ViewRectGiven == WindowRectGiven && ViewScreen == WindowScreen);
    if (at_name("SCREEN")) {
        advance();
        present |= ViewScreen;
    }
    // Both points are parsed with a null step, so STEP inside a rectangle is an error.
    if (!parse_point(s.args[0], s.args[1], nullptr) || !expect(TokenKind::Minus, "'-'") ||
        !parse_point(s.args[2], s.args[3], nullptr))
        return false;
    // Set only after both points parse, so the caller sees the rectangle bit only on success.
    present |= ViewRectGiven;
    return true;
}

// view -> VIEW [[SCREEN] point '-' point [',' [colour] [',' border]]]
void Parser::parse_graphics_view(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_graphics(s, View);
    advance();
    int present = 0;
    // A bare VIEW keeps present 0 and all its places null.
    if (!at_statement_end()) {
        if (!parse_rectangle(*s, present)) return skip_statement();
        constexpr int bits[] = {ViewColourGiven, ViewBorderGiven};
        for (size_t k = 4; k < 6 && accept(TokenKind::Comma); ++k) {
            if (!parse_optional(s->args[k])) return skip_statement();
            if (s->args[k]) present |= bits[k - 4];
        }
    }
    s->args[6] = number_literal(s->at, present);
    into.push_back(std::move(s));
}

// window -> WINDOW [[SCREEN] point '-' point]
void Parser::parse_window(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_graphics(s, Window);
    advance();
    int present = 0;
    // A bare WINDOW likewise gives present 0.
    if (!at_statement_end() && !parse_rectangle(*s, present)) return skip_statement();
    s->args[4] = number_literal(s->at, present);
    into.push_back(std::move(s));
}

// get -> GET point '-' point ',' array_argument
void Parser::parse_graphics_get(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_graphics(s, Get);
    advance();
    bool first_step, second_step;
    ExprPtr array, index;
    if (!parse_point(s->args[0], s->args[1], &first_step) || !expect(TokenKind::Minus, "'-'") ||
        !parse_point(s->args[2], s->args[3], &second_step) || !expect(TokenKind::Comma, "','") ||
        !parse_array_argument(array, index))
        return skip_statement();
    const int present = (first_step ? GetFirstStep : 0) | (second_step ? GetSecondStep : 0);
    // With an index, GetAt has seven places: the index goes to 5 and the present bits move to 6.
    // args.back() reaches the last place either way. `GET (0,0)-STEP(7,7),A(10)` gives present
    // GetSecondStep 2 at place 6.
    if (index) {
        s->row = &graphics_rows[GetAt];
        s->args.resize(7);
        s->args[5] = std::move(index);
    }
    s->args[4] = std::move(array);
    s->args.back() = number_literal(s->at, present);
    into.push_back(std::move(s));
}

// put -> PUT point ',' array_argument [',' (PSET | PRESET | AND | OR | XOR)]
void Parser::parse_graphics_put(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_graphics(s, Put);
    advance();
    bool step;
    ExprPtr array, index;
    if (!parse_point(s->args[0], s->args[1], &step) || !expect(TokenKind::Comma, "','") ||
        !parse_array_argument(array, index))
        return skip_statement();
    // 0 is XOR, the first of put_actions, and is used when no action word follows.
    int action = 0;
    if (accept(TokenKind::Comma)) {
        // The word is matched by its text, whatever kind of token it is. Its index in put_actions
        // becomes the action.
        const std::string word = peek().text;
        size_t k = 0;
        while (k < std::size(put_actions) && put_actions[k] != word) ++k;
        if (k == std::size(put_actions)) {
            error_here("expected PSET, PRESET, AND, OR or XOR");
            return skip_statement();
        }
        action = int(k);
        advance();
    }
    // Without an index, the action goes to place 3 and the STEP bit to 4. With one, PutAt's six
    // places hold the index at 3, the action at 4 and STEP at 5.
    size_t next = 3;
    if (index) {
        s->row = &graphics_rows[PutAt];
        s->args.resize(6);
        s->args[next++] = std::move(index);
    }
    s->args[2] = std::move(array);
    s->args[next] = number_literal(s->at, action);
    s->args[next + 1] = number_literal(s->at, step ? StepGiven : 0);
    into.push_back(std::move(s));
}

// palette -> PALETTE [attribute ',' colour] | PALETTE USING array_argument
void Parser::parse_palette(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_graphics(s, Palette);
    advance();
    // USING replaces the default row's three places with the array and, if given, its index. These
    // rows carry no present literal.
    if (at_name("USING")) {
        advance();
        ExprPtr array, index;
        if (!parse_array_argument(array, index)) return skip_statement();
        s->row = &graphics_rows[index ? PaletteUsingAt : PaletteUsing];
        s->args.clear();
        s->args.push_back(std::move(array));
        if (index) s->args.push_back(std::move(index));
        into.push_back(std::move(s));
        return;
    }
    int present = 0;
    if (!at_statement_end()) {
        s->args[0] = parse_expression();
        if (!s->args[0] || !expect(TokenKind::Comma, "',' and a colour")) return skip_statement();
        s->args[1] = parse_expression();
        if (!s->args[1]) return skip_statement();
        // 1 means both attribute and colour were given; a bare PALETTE passes 0.
        present = 1;
    }
    s->args[2] = number_literal(s->at, present);
    into.push_back(std::move(s));
}

// Dispatch is on the current token's text, and any name not tested here goes to PUT.
void Parser::parse_graphics_statement(Block& into) {
    const std::string& name = peek().text;
    if (name == "PSET" || name == "PRESET") return parse_pset(into, name == "PRESET");
    if (name == "CIRCLE") return parse_circle(into);
    if (name == "PAINT") return parse_paint(into);
    if (name == "WINDOW") return parse_window(into);
    if (name == "PALETTE") return parse_palette(into);
    if (name == "GET") return parse_graphics_get(into);
    return parse_graphics_put(into);
}

}  // namespace basc
