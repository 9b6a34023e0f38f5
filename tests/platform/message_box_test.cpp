// The message box: buttons, keys and layout without a display, and the report on standard
// error when there is no display at all.
#include "platform/message_box.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/private/message_box_model.h"

namespace {

using namespace platform;

TEST(MessageBoxButtons, YesNoTypeHasYesThenNoAndEveryOtherTypeOk) {
    struct Case {
        uint32_t type;
        std::vector<int32_t> buttons;
    };
    const Case cases[] = {
        {0x0, {AnswerOk}},                // MB_OK
        {0x1000, {AnswerOk}},             // MB_SYSTEMMODAL
        {0x4, {AnswerYes, AnswerNo}},     // MB_YESNO
        {0x1004, {AnswerYes, AnswerNo}},  // MB_SYSTEMMODAL | MB_YESNO
        {0x1, {AnswerOk}},                // other button sets fall back to OK
    };
    for (const Case& c : cases) {
        const DialogState state = dialog_start(c.type);
        // Streaming the type in hex makes a failed case name its type as the table above writes
        // it.
        EXPECT_EQ(state.buttons, c.buttons) << std::hex << c.type;
        // Every start focuses the first button, which is Yes on a Yes/No box and OK otherwise, and
        // answer 0 means the box is still open, as in Keys below.
        EXPECT_EQ(state.focused, 0u);
        EXPECT_EQ(state.answer, 0);
    }
}

// One key scenario: the keysyms go to dialog_key in order, each with the same shift flag, and
// answer is what the box must hold after the last of them.
struct Keys {
    const char* name;
    uint32_t type;
    std::vector<unsigned long> keysyms;  // pressed in order
    // Passed with every key; it marks the capital letters and turns Tab into a backward move, as
    // ShiftTabWrapsBackToNo shows.
    bool shift;
    int32_t answer;  // 0: the box is still open
};

// Lets gtest print a failing parameter by its case name.
void PrintTo(const Keys& keys, std::ostream* out) {
    *out << keys.name;
}

class MessageBoxKeys : public ::testing::TestWithParam<Keys> {};

// Every key before the last must leave the box open, so a case proves that its answer comes from
// the final key and not an earlier one.
TEST_P(MessageBoxKeys, AnswerTheBox) {
    DialogState state = dialog_start(GetParam().type);
    for (unsigned long keysym : GetParam().keysyms) {
        ASSERT_EQ(state.answer, 0) << "answered before the last key";
        dialog_key(state, keysym, GetParam().shift);
    }
    EXPECT_EQ(state.answer, GetParam().answer);
}

// Names each instantiated test after its case, so the names in the tables must stay unique within
// a suite.
std::string keys_name(const ::testing::TestParamInfo<Keys>& info) {
    return info.param.name;
}

constexpr uint32_t YesNo = 0x1004;  // MB_SYSTEMMODAL | MB_YESNO, as the error dialog asks
constexpr uint32_t Ok = 0x0;

// Focus starts on Yes; Tab, ISO_Left_Tab and Right move to No, Left moves back, and moves wrap.
// For example, Tab, Tab, Space goes Yes, No, Yes and presses Yes, while Shift+Tab from Yes wraps
// to No.
INSTANTIATE_TEST_SUITE_P(
    YesNo, MessageBoxKeys,
    ::testing::Values(Keys{"EnterPressesFocusedYes", YesNo, {XK_Return}, false, AnswerYes},
                      Keys{"KeypadEnter", YesNo, {XK_KP_Enter}, false, AnswerYes},
                      Keys{"SpacePressesFocusedYes", YesNo, {XK_space}, false, AnswerYes},
                      Keys{"LowerY", YesNo, {XK_y}, false, AnswerYes},
                      Keys{"UpperY", YesNo, {XK_Y}, true, AnswerYes},
                      Keys{"LowerN", YesNo, {XK_n}, false, AnswerNo},
                      Keys{"UpperN", YesNo, {XK_N}, true, AnswerNo},
                      Keys{"EscapeAnswersNo", YesNo, {XK_Escape}, false, AnswerNo},
                      Keys{"TabMovesFocusToNo", YesNo, {XK_Tab, XK_Return}, false, AnswerNo},
                      Keys{"TabWrapsToYes", YesNo, {XK_Tab, XK_Tab, XK_space}, false, AnswerYes},
                      Keys{"ShiftTabWrapsBackToNo", YesNo, {XK_Tab, XK_space}, true, AnswerNo},
                      Keys{"IsoLeftTab", YesNo, {XK_ISO_Left_Tab, XK_Return}, false, AnswerNo},
                      Keys{"RightArrow", YesNo, {XK_Right, XK_Return}, false, AnswerNo},
                      Keys{
                          "RightThenLeft", YesNo, {XK_Right, XK_Left, XK_Return}, false, AnswerYes},
                      Keys{"OtherKeysLeaveItOpen", YesNo, {XK_x, XK_F1, XK_o}, false, 0}),
    keys_name);

// With one OK button every answering key gives AnswerOk and no key moves the focus; the Enter case
// uses type 0x1000 to show that this bit alone still yields a lone OK.
INSTANTIATE_TEST_SUITE_P(
    Ok, MessageBoxKeys,
    ::testing::Values(Keys{"Enter", 0x1000, {XK_Return}, false, AnswerOk},
                      Keys{"Space", Ok, {XK_space}, false, AnswerOk},
                      Keys{"EscapeAnswersOk", Ok, {XK_Escape}, false, AnswerOk},
                      Keys{"FocusStaysOnOk", Ok, {XK_Tab, XK_Right, XK_Return}, false, AnswerOk},
                      Keys{"YAndNDoNothing", Ok, {XK_y, XK_n}, false, 0}),
    keys_name);

// A close request from the window answers as Escape does: No on a Yes/No box, OK on an OK box.
TEST(MessageBoxKeys, CloseButtonAnswersLikeEscape) {
    DialogState yes_no = dialog_start(YesNo);
    dialog_close_request(yes_no);
    EXPECT_EQ(yes_no.answer, AnswerNo);
    DialogState ok = dialog_start(Ok);
    dialog_close_request(ok);
    EXPECT_EQ(ok.answer, AnswerOk);
}

// Splits at each newline and drops the carriage return of a CRLF pair. A trailing newline leaves
// an empty last line, and empty or null text gives one empty line, so there is at least one line.
TEST(MessageBoxText, SplitsIntoLines) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(dialog_lines("Line:7\nSubscript out of range\nContinue?"),
              (Lines{"Line:7", "Subscript out of range", "Continue?"}));
    EXPECT_EQ(dialog_lines("a\r\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(dialog_lines("a\n"), (Lines{"a", ""}));
    EXPECT_EQ(dialog_lines(""), (Lines{""}));
    EXPECT_EQ(dialog_lines(nullptr), (Lines{""}));
}

// A mixed width list, one very wide line and one zero-width line must each still give two equal
// buttons in one row, below the text, inside the box, with equal outer margins.
TEST(MessageBoxLayout, ButtonsSitCentredBelowTheTextInsideTheBox) {
    for (const std::vector<int>& widths :
         {std::vector<int>{36, 132, 54}, std::vector<int>{900}, std::vector<int>{0}}) {
        const DialogLayout layout = dialog_layout(widths, 11, 2, 18, 2);
        ASSERT_EQ(layout.buttons.size(), 2u);
        const Rect& yes = layout.buttons[0];
        const Rect& no = layout.buttons[1];
        // For three lines this is first_baseline + 2 * line_height + 2, the lowest point the text
        // may reach.
        const int text_bottom =
            layout.first_baseline + int(widths.size() - 1) * layout.line_height + 2;
        // Each line keeps a right margin as wide as text_left, so the box widens for the 900-wide
        // line.
        for (int w : widths) EXPECT_LE(layout.text_left + w, layout.width - layout.text_left);
        EXPECT_GT(yes.y, text_bottom);
        EXPECT_EQ(yes.y, no.y);
        EXPECT_EQ(yes.width, no.width);
        EXPECT_LT(yes.x + yes.width, no.x);
        // Centring means the margin left of Yes equals the margin right of No.
        EXPECT_EQ(yes.x, layout.width - (no.x + no.width));  // centred
        EXPECT_LE(no.y + no.height, layout.height);
        EXPECT_GE(yes.height, 13);
    }
}

// A button covers x to x + width - 1 and y to y + height - 1. The first column past Yes falls in
// the gap and the row just under No falls outside, so both give -1.
TEST(MessageBoxLayout, ButtonAtFindsEachButtonAndNothingBetween) {
    const DialogLayout layout = dialog_layout({100}, 11, 2, 18, 2);
    const Rect& yes = layout.buttons[0];
    const Rect& no = layout.buttons[1];
    EXPECT_EQ(button_at(layout, yes.x, yes.y), 0);
    EXPECT_EQ(button_at(layout, yes.x + yes.width - 1, yes.y + yes.height - 1), 0);
    EXPECT_EQ(button_at(layout, no.x + no.width / 2, no.y + no.height / 2), 1);
    EXPECT_EQ(button_at(layout, yes.x + yes.width, yes.y), -1);  // the gap
    EXPECT_EQ(button_at(layout, no.x, no.y + no.height), -1);    // below
    EXPECT_EQ(button_at(layout, 0, 0), -1);
}

// With no display, show_message_box writes the caption and then each line of the text to standard
// error, each ending in a newline, and returns 0 rather than an answer.
TEST(MessageBoxWithoutDisplay, WritesCaptionAndTextToStandardErrorAndReturnsZero) {
    setenv("DISPLAY", "", 1);  // XOpenDisplay(NULL) then has no server to connect to
    ::testing::internal::CaptureStderr();
    const int32_t answer =
        show_message_box("Line:7\nSubscript out of range\nContinue?", "Unhandled Error #9", 0x1004);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(err, "Unhandled Error #9\nLine:7\nSubscript out of range\nContinue?\n");
}

}  // namespace
