// Buttons, keys and layout of the message box.
#include "platform/private/message_box_model.h"

#include <X11/keysym.h>

#include <algorithm>

namespace platform {

namespace {

constexpr int Margin = 16;
constexpr int ButtonGap = 10;
constexpr int MinButtonWidth = 80;
constexpr int ButtonPadding = 10;  // vertical, above and below the label
constexpr int MinBoxWidth = 240;

bool has_button(const DialogState& state, int32_t answer) {
    return std::find(state.buttons.begin(), state.buttons.end(), answer) != state.buttons.end();
}

// Wraps around in both directions and expects at least one button, which dialog_start always
// gives. Adding n before subtracting 1 keeps the unsigned index from going below zero: with two
// buttons and focus 0, going backwards gives (0 + 2 - 1) % 2 = 1.
void move_focus(DialogState& state, bool backwards) {
    const size_t n = state.buttons.size();
    state.focused = backwards ? (state.focused + n - 1) % n : (state.focused + 1) % n;
}

}  // namespace

DialogState dialog_start(uint32_t type) {
    DialogState state;
    if ((type & ButtonsMask) == YesNoButtons)
        state.buttons = {AnswerYes, AnswerNo};
    else
        state.buttons = {AnswerOk};
    return state;
}

void dialog_key(DialogState& state, unsigned long keysym, bool shift) {
    switch (keysym) {
        case XK_Return:
        case XK_KP_Enter:
        case XK_space:
            // Enter or Space gives the answer of whichever button has the focus, so after Tab in a
            // Yes/No box Enter answers No.
            state.answer = state.buttons[state.focused];
            break;
        case XK_y:
        case XK_Y:
            if (has_button(state, AnswerYes)) state.answer = AnswerYes;
            break;
        case XK_n:
        case XK_N:
            if (has_button(state, AnswerNo)) state.answer = AnswerNo;
            break;
        case XK_Escape:
            dialog_close_request(state);
            break;
        case XK_Tab:
            move_focus(state, shift);
            break;
        case XK_ISO_Left_Tab:  // Shift+Tab on most keymaps
        case XK_Left:
        case XK_Up:
            move_focus(state, true);
            break;
        case XK_Right:
        case XK_Down:
            move_focus(state, false);
            break;
        default:
            break;
    }
}

void dialog_close_request(DialogState& state) {
    // One rule serves both Escape and the close button, so the two always agree.
    state.answer = has_button(state, AnswerNo) ? AnswerNo : AnswerOk;
}

const char* button_label(int32_t answer) {
    switch (answer) {
        case AnswerYes:
            return "Yes";
        case AnswerNo:
            return "No";
        default:
            return "OK";
    }
}

std::vector<std::string> dialog_lines(const char* text) {
    // Starts with one empty line, so a null or empty text still gives one line, and a text ending
    // in "\n" gets a last empty line.
    std::vector<std::string> lines(1);
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n') {
            // Only a "\r" just before a "\n" is dropped: "a\r\nb" gives "a" and "b", while a "\r"
            // elsewhere stays in the line.
            if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back() += *p;
        }
    }
    return lines;
}

DialogLayout dialog_layout(const std::vector<int>& line_widths, int ascent, int descent,
                           int widest_label, size_t button_count) {
    DialogLayout layout;
    layout.line_height = ascent + descent + 2;
    layout.text_left = Margin;
    layout.first_baseline = Margin + ascent;

    const int text_width =
        line_widths.empty() ? 0 : *std::max_element(line_widths.begin(), line_widths.end());
    // Empty lines take a full line height too.
    const int text_height = int(line_widths.size()) * layout.line_height;
    // Buttons all get the same width. Example: ascent 12, descent 4, widest label 30 and two
    // buttons give buttons 80 wide (30 + 32 is below the minimum) and 36 high, and a row 170 wide.
    const int button_width = std::max(MinButtonWidth, widest_label + 2 * Margin);
    const int button_height = ascent + descent + 2 * ButtonPadding;
    const int row_width = int(button_count) * button_width + int(button_count - 1) * ButtonGap;

    // Continuing the example, with short text the box is max(240, 170) + 32 = 272 wide, and the
    // row starts at (272 - 170) / 2 = 51.
    layout.width = std::max({MinBoxWidth, text_width, row_width}) + 2 * Margin;
    const int row_top = Margin + text_height + Margin;
    layout.height = row_top + button_height + Margin;
    int x = (layout.width - row_width) / 2;
    for (size_t i = 0; i < button_count; ++i) {
        layout.buttons.push_back({x, row_top, button_width, button_height});
        x += button_width + ButtonGap;
    }
    return layout;
}

int button_at(const DialogLayout& layout, int x, int y) {
    for (size_t i = 0; i < layout.buttons.size(); ++i)
        if (layout.buttons[i].contains(x, y)) return int(i);
    return -1;
}

}  // namespace platform
