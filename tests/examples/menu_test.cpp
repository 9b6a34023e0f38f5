// examples/menu.bas: the bar follows the arrow keys, Enter and the number keys choose, and
// each choice shows its message under the menu.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "input/keyboard.h"
#include "tests/integration/headless_program.h"
#include "tests/support/poll.h"

[[noreturn]] void example_menu();

namespace {

using integration::HeadlessProgram;

constexpr int Grey = 0x07, BlackOnGrey = 0x70;
constexpr int MessageRow = 8;

void press(input::KeyCode key) {
    input::key_down(key);
    input::key_up(key);
}

// Which of the four menu rows (3 to 6) carries the bar, 0 for none or more than one; the
// bar covers the number, a space and the name padded to 14 letters, columns 3 to 18.
int bar_row(const HeadlessProgram& program) {
    int found = 0;
    for (int item = 1; item <= 4; ++item) {
        bool bar = true, plain = true;
        for (int column = 3; column <= 18; ++column) {
            bar = bar && program.attribute(2 + item, column) == BlackOnGrey;
            plain = plain && program.attribute(2 + item, column) == Grey;
        }
        if (bar == plain || (bar && found != 0)) return 0;
        if (bar) found = item;
    }
    return found;
}

// Polls until the message row (from column 3, trailing blanks dropped) matches `pattern`.
bool message_matches(const HeadlessProgram& program, const std::string& pattern) {
    const std::regex wanted(pattern);
    return test_support::eventually([&] {
        std::string text = program.row(MessageRow).substr(2);
        text.erase(text.find_last_not_of(' ') + 1);
        return program.row(MessageRow).compare(0, 2, "  ") == 0 && std::regex_match(text, wanted);
    });
}

TEST(MenuExample, ArrowsMoveTheBarAndEnterOrANumberChooses) {
    HeadlessProgram program(example_menu);
    ASSERT_TRUE(program.wait_for_row(6, "  4 Quit"));
    EXPECT_EQ(program.row(1).substr(0, 41), "MENU   (arrow keys and Enter, or 1 to 4) ");
    EXPECT_EQ(program.row(3).substr(0, 20), "  1 Roll a die      ");
    EXPECT_EQ(program.row(4).substr(0, 20), "  2 Toss a coin     ");
    EXPECT_EQ(program.row(5).substr(0, 20), "  3 Show the time   ");
    EXPECT_TRUE(test_support::eventually([&] { return bar_row(program) == 1; }));

    press(input::KeyDown);
    press(input::KeyDown);
    EXPECT_TRUE(test_support::eventually([&] { return bar_row(program) == 3; }));
    program.type("\r");
    EXPECT_TRUE(message_matches(program, R"(It is \d\d:\d\d:\d\d\.)"));

    // Up stops at the first item: were it to wrap round, Enter would choose Quit.
    for (int i = 0; i < 3; ++i) press(input::KeyUp);
    program.type("\r");
    EXPECT_TRUE(message_matches(program, R"(You rolled a [1-6]\.)"));
    EXPECT_EQ(bar_row(program), 1);

    // A number chooses at once and moves the bar; the shorter message rubs out the longer.
    program.type("2");
    EXPECT_TRUE(message_matches(program, "Heads!|Tails!"));
    EXPECT_TRUE(test_support::eventually([&] { return bar_row(program) == 2; }));

    // Other keys change nothing; Quit says goodbye and ends at END's prompt.
    program.type("x");
    press(input::KeyDown);
    press(input::KeyDown);
    program.type("\r");
    EXPECT_TRUE(message_matches(program, "Goodbye!"));
    EXPECT_TRUE(program.wait_for_row(25, "Press any key to continue"));
    EXPECT_EQ(program.press_key_until_exit(), 0);
}

}  // namespace
