// Runs the translated program on the headless run time: the real program, timer and
// housekeeping threads, with keys put into the keyboard pipeline and the screen read from
// the text page.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "process/startup.h"

namespace integration {

class HeadlessProgram {
public:
    // Builds the tables and starts the threads with the schedule routine.
    HeadlessProgram();
    // The same with another routine (a translated program); `args` become its COMMAND$, and
    // its message boxes get `box_answers` in order (runtime::IDYES, IDNO, ...), then Yes.
    explicit HeadlessProgram(process::Routine routine, const std::vector<std::string>& args = {},
                             const std::vector<int32_t>& box_answers = {});
    // Each box shown so far as its caption, then its text, lines joined by " / ".
    std::vector<std::string> boxes() const;

    // Presses and releases each character of `keys` ('\r' is Enter). CapsLock turns the
    // Caps Lock indicator over instead, as the window system reports a press of that key,
    // and waits until the keyboard flags show it.
    void type(const std::string& keys);
    static constexpr char CapsLock = '\x7f';  // a code the window layer never delivers

    // Text of screen row `row` (1-based) of the displayed page, 80 characters.
    std::string row(int row) const;
    // Attribute byte of the cell at (row, column), 1-based.
    int attribute(int row, int column) const;

    // Polls until row `row` begins with `text`; false when the deadline passes.
    bool wait_for_row(int row, const std::string& text,
                      std::chrono::milliseconds deadline = std::chrono::seconds(5)) const;

    // Presses a key at the END prompt until the program ends; the exit code, -1 when none
    // came in time. END first discards keys typed before it waits, so a key that arrives
    // in the moment between the prompt appearing and the wait starting is dropped, as it
    // would be from a real keyboard; pressing again is what a user does.
    int press_key_until_exit(std::chrono::milliseconds deadline = std::chrono::seconds(5));

    // Waits for the process exit the run time asked for; -1 when none came in time.
    int wait_for_exit(std::chrono::milliseconds deadline = std::chrono::seconds(5)) const;
};

}  // namespace integration
