// The message box without the window system: its buttons, what each key does, and where
// text and buttons go. Pure functions, so the behaviour is tested without a display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Box types and answers with their Windows values, which the run time passes through.
inline constexpr uint32_t ButtonsMask = 0xF;
inline constexpr uint32_t YesNoButtons = 0x4;
inline constexpr uint32_t SystemModal = 0x1000;
inline constexpr int32_t AnswerOk = 1;
inline constexpr int32_t AnswerYes = 6;
inline constexpr int32_t AnswerNo = 7;

struct DialogState {
    std::vector<int32_t> buttons;  // left to right, each by the answer it gives
    size_t focused = 0;            // index into buttons; the first button starts focused
    int32_t answer = 0;            // 0 while the box is open
};

// Yes and No for the Yes/No type, a single OK for every other.
DialogState dialog_start(uint32_t type);
// Applies a key press given as an X keysym: Enter or Space press the focused button, Y and
// N answer Yes and No where those buttons exist, Escape answers No (OK in a one-button
// box), Tab and the arrow keys move the focus (Shift+Tab backwards).
void dialog_key(DialogState& state, unsigned long keysym, bool shift);
// The window manager's close button answers like Escape.
void dialog_close_request(DialogState& state);
const char* button_label(int32_t answer);

// The text's lines, split at "\n" (a "\r" before it is dropped).
std::vector<std::string> dialog_lines(const char* text);

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct DialogLayout {
    int width = 0, height = 0;
    int text_left = 0;
    int first_baseline = 0;  // y of the first line's baseline
    int line_height = 0;
    std::vector<Rect> buttons;  // same order as DialogState::buttons
};

// Places the lines (pixel widths given) above a centred row of equal buttons wide enough
// for the widest label, inside margins. Never narrower than a minimum box width.
DialogLayout dialog_layout(const std::vector<int>& line_widths, int ascent, int descent,
                           int widest_label, size_t button_count);
// The index of the button under (x, y), or -1.
int button_at(const DialogLayout& layout, int x, int y);

}  // namespace platform
