// The headless program fixture.
#include "headless_program.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "input/keyboard.h"
#include "input/lock_keys.h"
#include "process/startup.h"
#include "program/schedule_routine.h"
#include "runtime/errors.h"
#include "runtime/housekeeping_bell.h"
#include "runtime/low_memory.h"
#include "runtime/process_exit.h"
#include "tests/support/poll.h"

namespace integration {

namespace {

std::atomic<int> exit_code{-1};

// The lock indicators the program sees instead of the window system's: off at the start,
// turned over by the test. Written by the test, read by start-up and the housekeeping thread.
std::atomic<bool> caps_lock_on{false};

platform::LockKeys test_lock_keys() {
    return platform::LockKeys{caps_lock_on.load(), false, false};
}

// The run time's process exit: recorded, and the exiting thread then parks for good.
void record_exit(int code) {
    exit_code = code;
}

// Message boxes shown and the answers waiting for them: written by the program thread
// that shows a box, read by the test.
std::mutex boxes_lock;
std::vector<std::string> boxes_shown;
std::deque<int32_t> box_answers;

// No dialog can be answered headless: each box is recorded and gets the next answer the
// test gave, or Yes.
int32_t answer_box(const char* text, const char* caption, uint32_t) {
    std::lock_guard<std::mutex> hold(boxes_lock);
    std::string shown = std::string(caption) + " / ";
    for (const char* c = text; *c; ++c)
        shown += *c == '\n' ? std::string(" / ") : std::string(1, *c);
    boxes_shown.push_back(shown);
    if (box_answers.empty()) return runtime::IDYES;
    const int32_t answer = box_answers.front();
    box_answers.pop_front();
    return answer;
}

void start(process::Routine routine, const std::vector<std::string>& args,
           const std::vector<int32_t>& answers) {
    exit_code = -1;
    {
        std::lock_guard<std::mutex> hold(boxes_lock);
        boxes_shown.clear();
        box_answers.assign(answers.begin(), answers.end());
    }
    runtime::set_process_exit_hook(record_exit);
    caps_lock_on = false;
    input::set_lock_key_source(test_lock_keys);
    runtime::set_message_box_handler(answer_box);
    // Start-up reads argv (COMMAND$ is made from it); static storage outlives it.
    static std::vector<std::string> words;
    static std::vector<char*> argv;
    words = args;
    words.insert(words.begin(), "program");
    argv.clear();
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    process::start_headless(int(words.size()), argv.data(), routine);
}

}  // namespace

HeadlessProgram::HeadlessProgram() {
    program::schedule_reset();
    start(program::schedule_routine, {}, {});
}

HeadlessProgram::HeadlessProgram(process::Routine routine, const std::vector<std::string>& args,
                                 const std::vector<int32_t>& box_answers) {
    start(routine, args, box_answers);
}

std::vector<std::string> HeadlessProgram::boxes() const {
    std::lock_guard<std::mutex> hold(boxes_lock);
    return boxes_shown;
}

void HeadlessProgram::type(const std::string& keys) {
    for (char c : keys) {
        if (c == CapsLock) {
            caps_lock_on = !caps_lock_on;
            const uint8_t want = caps_lock_on ? 0x40 : 0;
            runtime::housekeeping_ring();
            test_support::eventually([&] {
                return (runtime::shared_load(runtime::low_memory() + runtime::BiosKeyboardFlags1) &
                        0x40) == want;
            });
            continue;
        }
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
