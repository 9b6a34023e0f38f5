// Raising errors, the error dialog and critical errors.
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "runtime/run_state.h"

namespace {

using runtime::run_state;

// One recorded message-box call: its text, caption and the style flags passed.
struct Box {
    std::string text, caption;
    uint32_t type;
};
// Each box the code under test shows is appended here in order. `answer` is what the next box
// returns.
std::vector<Box> boxes;
int32_t answer = runtime::IDYES;

// Stands in for the real dialog by recording the call and returning `answer`.
int32_t record_box(const char* text, const char* caption, uint32_t type) {
    boxes.push_back({text, caption, type});
    return answer;
}

class Errors : public ::testing::Test {
protected:
    // Each test starts with no pending error and the recorder installed. TearDown removes it again
    // by passing nullptr.
    void SetUp() override {
        runtime::run_state_reset();
        boxes.clear();
        answer = runtime::IDYES;
        runtime::set_message_box_handler(record_box);
    }
    void TearDown() override { runtime::set_message_box_handler(nullptr); }
};

TEST_F(Errors, FirstErrorWinsAndSetsAttention) {
    // The first error is kept: the second raise returns the pending 9, not 5.
    EXPECT_EQ(runtime::error_raise(9), 9);
    EXPECT_EQ(runtime::error_raise(5), 9);
    EXPECT_EQ(run_state.error_code, 9);
    EXPECT_EQ(run_state.attention, 1);
}

TEST_F(Errors, CodesBelowOneBecomeIllegalFunctionCall) {
    for (int32_t code : {0, -3}) {
        // The reset is needed in each pass, or the first code's 5 would still be pending and be
        // returned for -3 whatever it became.
        runtime::run_state_reset();
        EXPECT_EQ(runtime::error_raise(code), 5);
        EXPECT_EQ(run_state.error_code, 5);
    }
}

TEST_F(Errors, OutOfMemorySevenIsAnOrdinaryDialogError) {
    // A null table entry means code 7 goes through error_raise like any error, with no critical
    // box and no exit.
    EXPECT_EQ(runtime::critical_error(7), nullptr);
    EXPECT_EQ(runtime::error_raise(7), 7);
}

TEST(ErrorTables, CriticalBoxes) {
    struct Case {
        int32_t code;
        const char* text;
        const char* caption;
    } cases[] = {
        {11, "Division by zero", "Critical Error"},
        {256, "Out of stack space", "Critical Error"},
        {257, "Out of memory", "Critical Error #1"},
        {261, "Sub/Function does not exist in dynamic library", "Critical Error"},
        {502, "Out of memory", "Critical Error #2"},
        {508, "Out of memory", "Critical Error #8"},
        {518, "Out of memory", "Critical Error #18"},
    };
    // The caption number is the code minus 500 for the 5xx codes (508 gives #8) and minus 256 for
    // 257 (giving #1).
    for (const Case& c : cases) {
        const runtime::CriticalError* box = runtime::critical_error(c.code);
        ASSERT_NE(box, nullptr) << c.code;
        EXPECT_STREQ(box->text, c.text) << c.code;
        EXPECT_STREQ(box->caption, c.caption) << c.code;
    }
    // 501 and 519 fall just outside the critical 502–518 range, and 258 and 300 have no critical
    // entry.
    for (int32_t code : {1, 9, 258, 300, 501, 519})
        EXPECT_EQ(runtime::critical_error(code), nullptr);
}

TEST(ErrorTables, DialogTextAndCaption) {
    EXPECT_EQ(runtime::error_dialog_text(9, 7), "Line:7\nSubscript out of range\nContinue?");
    EXPECT_EQ(runtime::error_dialog_caption(9), "Unhandled Error #9");
    EXPECT_EQ(runtime::error_dialog_text(15, 3), "Line:3\nUnprintable error\nContinue?");
    EXPECT_EQ(runtime::error_dialog_caption(15), "Unhandled Error #15");
    // A critical dialog code gets no "Continue?" line, and its caption says Critical Error with
    // the full code.
    EXPECT_EQ(runtime::error_dialog_text(305, 2), "Line:2\nSource memory has been freed");
    EXPECT_EQ(runtime::error_dialog_caption(305), "Critical Error #305");
}

TEST_F(Errors, YesContinuesWithTheErrorCleared) {
    runtime::error_raise(9);
    run_state.error_line = 7;
    // handle_error shows one system-modal Yes/No box built from the pending code and error_line.
    // Yes clears the error and requests no break.
    runtime::handle_error();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Unhandled Error #9");
    EXPECT_EQ(boxes[0].text, "Line:7\nSubscript out of range\nContinue?");
    EXPECT_EQ(boxes[0].type, runtime::MB_SYSTEMMODAL | runtime::MB_YESNO);
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(run_state.break_requested, 0);
}

TEST_F(Errors, NoBoxShownCountsAsContinue) {
    // A return of 0 is handled like Yes, so the error is cleared.
    answer = 0;
    runtime::error_raise(5);
    runtime::handle_error();
    EXPECT_EQ(run_state.error_code, 0);
}

using ErrorsDeathTest = Errors;

TEST_F(ErrorsDeathTest, NoRequestsBreakAndParksMarkedAsAnEndByError) {
    answer = runtime::IDNO;
    runtime::error_raise(9);
    // The program thread parks for good; the housekeeping thread would end the process.
    EXPECT_EXIT(
        {
            std::thread([] {
                // handle_error never returns after No, so a detached thread watches for the break
                // request and the parked program thread. It exits 42 only if ended_by_error was
                // set.
                while (!run_state.break_requested || run_state.threads_parked != 1)
                    std::this_thread::yield();
                std::_Exit(run_state.ended_by_error ? 42 : 43);
            }).detach();
            runtime::handle_error();
        },
        ::testing::ExitedWithCode(42), "");
}

// A death test's box is shown in the child process: it writes what it was asked to show to
// standard error, where the death test's pattern reads it (line ends written as /).
int32_t report_box(const char* text, const char* caption, uint32_t type) {
    std::string lines(text);
    // Joins the text into one line so the death test's pattern can match the whole box.
    std::replace(lines.begin(), lines.end(), '\n', '/');
    std::fprintf(stderr, "box [%s] [%s] type %u\n", caption, lines.c_str(), type);
    return runtime::IDOK;
}

TEST_F(ErrorsDeathTest, CriticalCodesEndTheProcessWithCodeFour) {
    struct Case {
        int32_t code;
        const char* box;  // a pattern: caption, text, then the system-modal OK type 0x1000
    } cases[] = {
        {11, "box \\[Critical Error\\] \\[Division by zero\\] type 4096"},
        {257, "box \\[Critical Error #1\\] \\[Out of memory\\] type 4096"},
        {508, "box \\[Critical Error #8\\] \\[Out of memory\\] type 4096"},
        {516, "box \\[Critical Error #16\\] \\[Out of memory\\] type 4096"},
    };
    // The handler is set before EXPECT_EXIT so that the child process uses it. A critical code
    // makes error_raise itself show the OK box and exit with 4.
    runtime::set_message_box_handler(report_box);
    for (const Case& c : cases) {
        EXPECT_EXIT(runtime::error_raise(c.code), ::testing::ExitedWithCode(4), c.box) << c.code;
    }
}

TEST_F(ErrorsDeathTest, CriticalDialogCodesShowNoQuestionAndEnd) {
    runtime::set_message_box_handler(report_box);
    runtime::error_raise(305);
    // Set after the raise and before handle_error, which reads it for the "Line:4" text.
    run_state.error_line = 4;
    // An OK box (type 0), and the text ends after the message: no "Continue?".
    EXPECT_EXIT(runtime::handle_error(), ::testing::ExitedWithCode(4),
                "box \\[Critical Error #305\\] \\[Line:4/Source memory has been freed\\] type 0\n");
}

}  // namespace
