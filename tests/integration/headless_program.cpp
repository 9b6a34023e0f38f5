// The headless program fixture.
#include "headless_program.h"

#include <atomic>
#include <thread>

#include "input/keyboard.h"
#include "program/schedule_routine.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/process_exit.h"
#include "runtime/startup.h"
#include "tests/support/poll.h"

namespace integration {

namespace {

std::atomic<int> exit_code{-1};

// The run time's process exit: recorded, and the exiting thread then parks for good.
void record_exit(int code) {
    exit_code = code;
}

// No dialog can be answered headless: every box counts as Yes.
int32_t answer_yes(const char*, const char*, uint32_t) {
    return runtime::IDYES;
}

}  // namespace

HeadlessProgram::HeadlessProgram() {
    exit_code = -1;
    runtime::set_process_exit_hook(record_exit);
    runtime::set_message_box_handler(answer_yes);
    program::schedule_reset();
    static char name[] = "student-schedule";
    static char* argv[] = {name, nullptr};
    runtime::start_headless(1, argv, program::schedule_routine);
}

void HeadlessProgram::type(const std::string& keys) {
    for (char c : keys) {
        const int32_t code = static_cast<unsigned char>(c);
        input::key_down(code);
        input::key_up(code);
        // INPUT reads the 15-key ring every 10 ms; typing at a human pace keeps it from filling.
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
    }
}

std::string HeadlessProgram::row(int row) const {
    const uint8_t* cells = runtime::low_memory() + runtime::TextMemory + (row - 1) * 160;
    std::string text(80, ' ');
    for (int column = 0; column < 80; ++column)
        text[size_t(column)] = char(runtime::shared_load(&cells[column * 2]));
    return text;
}

int HeadlessProgram::attribute(int row, int column) const {
    const uint8_t* cells = runtime::low_memory() + runtime::TextMemory + (row - 1) * 160;
    return runtime::shared_load(&cells[(column - 1) * 2 + 1]);
}

bool HeadlessProgram::wait_for_row(int r, const std::string& text,
                                   std::chrono::milliseconds deadline) const {
    return test_support::eventually([&] { return row(r).compare(0, text.size(), text) == 0; },
                                    deadline);
}

int HeadlessProgram::press_key_until_exit(std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
        type("x");
        if (wait_for_exit(std::chrono::milliseconds(300)) != -1) break;
    }
    return exit_code;
}

int HeadlessProgram::wait_for_exit(std::chrono::milliseconds deadline) const {
    test_support::eventually([] { return exit_code != -1; }, deadline);
    return exit_code;
}

}  // namespace integration
