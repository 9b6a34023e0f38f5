// Error trapping: the statement test that sends an error to the handler, the procedures'
// frames it ends on the way, RESUME's places, ON ERROR GOTO 0 inside the handler, ERROR n.
#include "program/error_trap.h"

#include <gtest/gtest.h>

#include <string>

#include "program/procedures.h"
#include "program/program_alloc.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "tests/values/string_test_support.h"

namespace {

using runtime::run_state;

std::string shown;  // caption|text of the last message box

int32_t answer_yes(const char* text, const char* caption, uint32_t) {
    shown = std::string(caption) + "|" + text;
    return runtime::IDYES;
}

class ErrorTrap : public ::testing::Test {
protected:
    void SetUp() override {
        program::error_trap_reset();
        run_state.error_code = 0;
        run_state.attention = 0;
        shown.clear();
        runtime::set_message_box_handler(answer_yes);
    }
    void TearDown() override {
        runtime::set_message_box_handler(nullptr);
        run_state.error_code = 0;
        run_state.attention = 0;
    }
};

// Every error of the message table that a handler can take, with the message its dialog
// shows when the handler gives it up (written out here, not read from the run time).
TEST_F(ErrorTrap, EveryErrorReachesTheHandlerWithItsNumberAndMessage) {
    const struct {
        int32_t code;
        const char* message;
    } errors[] = {
        {1, "NEXT without FOR"},
        {2, "Syntax error"},
        {3, "RETURN without GOSUB"},
        {4, "Out of DATA"},
        {5, "Illegal function call"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {8, "Label not defined"},
        {9, "Subscript out of range"},
        {10, "Duplicate definition"},
        {12, "Illegal in direct mode"},
        {13, "Type mismatch"},
        {14, "Out of string space"},
        {16, "String formula too complex"},
        {17, "Cannot continue"},
        {18, "Function not defined"},
        {19, "No RESUME"},
        {20, "RESUME without error"},
        {24, "Device timeout"},
        {25, "Device fault"},
        {26, "FOR without NEXT"},
        {27, "Out of paper"},
        {29, "WHILE without WEND"},
        {30, "WEND without WHILE"},
        {33, "Duplicate label"},
        {35, "Subprogram not defined"},
        {37, "Argument-count mismatch"},
        {38, "Array not defined"},
        {40, "Variable required"},
        {50, "FIELD overflow"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {56, "FIELD statement active"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {59, "Bad record length"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {63, "Bad record number"},
        {64, "Bad file name"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {69, "Communication-buffer overflow"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {72, "Disk-media error"},
        {73, "Feature unavailable"},
        {74, "Rename across disks"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {258, "Invalid handle"},
        {15, "Unprintable error"},
        {255, "Unprintable error"},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.code);
        SetUp();
        program::on_error_goto(1);
        runtime::error_raise(e.code);
        ASSERT_TRUE(program::trap_test(120, 100, 3));
        EXPECT_EQ(program::error_number(), e.code);
        EXPECT_EQ(program::error_line_number(), 100);
        EXPECT_EQ(run_state.error_code, 0);
        EXPECT_EQ(shown, "");  // no dialog: the handler has it
        // The handler gives it up: the dialog for the line it happened on, then "continue"
        // goes on after the statement that failed (site 3's second label).
        EXPECT_EQ(program::on_error_goto(0), 3 * 2 + 1);
        EXPECT_EQ(shown, "Unhandled Error #" + std::to_string(e.code) + "|Line:120\n" + e.message +
                             "\nContinue?");
        EXPECT_EQ(run_state.error_code, 0);
    }
}

TEST_F(ErrorTrap, CodesThatEndTheProgramFromTheDialogAreNeverTrapped) {
    program::on_error_goto(1);
    for (int32_t code = 300; code <= 313; ++code) EXPECT_FALSE(program::error_trappable(code));
    EXPECT_TRUE(program::error_trappable(299));
    EXPECT_TRUE(program::error_trappable(314));
}

TEST_F(ErrorTrap, WithoutAHandlerTheDialogShowsAndTheStatementTestGoesOn) {
    runtime::error_raise(9);
    EXPECT_FALSE(program::trap_test(7, 0, 1));
    EXPECT_EQ(shown, "Unhandled Error #9|Line:7\nSubscript out of range\nContinue?");
    EXPECT_EQ(program::error_number(), 0);
}

TEST_F(ErrorTrap, AnErrorInsideTheHandlerShowsTheDialog) {
    program::on_error_goto(2);
    runtime::error_raise(53);
    ASSERT_TRUE(program::trap_test(5, 0, 1));
    runtime::error_raise(5);
    EXPECT_FALSE(program::trap_test(9, 0, 4));
    EXPECT_EQ(shown, "Unhandled Error #5|Line:9\nIllegal function call\nContinue?");
    EXPECT_EQ(program::error_number(), 53);  // ERR still names the error being handled
}

// A procedure's tests keep the error pending and end its frame; the first one fixes ERL and
// the line, the routine's test takes the error with the CALL as RESUME's statement.
TEST_F(ErrorTrap, ProcedureFramesEndUntilTheRoutineTakesTheError) {
    program::on_error_goto(1);
    runtime::error_raise(61);
    EXPECT_TRUE(program::trap_test(300, 300, 0));  // the failing statement, in a SUB
    EXPECT_EQ(run_state.error_code, 61);
    EXPECT_TRUE(program::trap_test(44, 40, 0));  // the SUB's caller, another SUB
    EXPECT_EQ(run_state.error_code, 61);
    EXPECT_TRUE(program::trap_test(12, 10, 5));  // the routine's CALL
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(program::error_number(), 61);
    EXPECT_EQ(program::error_line_number(), 300);
    EXPECT_EQ(program::resume_statement(program::ResumeAgain), 5 * 2);
}

TEST_F(ErrorTrap, AConditionThatFailedDecidesNothingAndAsksForTheJump) {
    program::on_error_goto(1);
    runtime::error_raise(5);
    EXPECT_EQ(program::trap_checked(3, 0, 2, 7), 0);
    EXPECT_FALSE(program::decided());
    EXPECT_TRUE(program::trap_jump());
    EXPECT_FALSE(program::trap_jump());  // taken once
    // Without an error the value passes.
    EXPECT_EQ(program::trap_checked(4, 0, 3, 7), 7);
    EXPECT_TRUE(program::decided());
    EXPECT_FALSE(program::trap_jump());
}

// The form without ELSE to ask: the same value and jump, the same error taken at the test.
TEST_F(ErrorTrap, AConditionNoElseAsksAboutTakesItsErrorAlike) {
    program::on_error_goto(1);
    EXPECT_EQ(program::trap_tested(4, 0, 3, 7), 7);
    EXPECT_FALSE(program::trap_jump());
    runtime::error_raise(5);
    EXPECT_EQ(program::trap_tested(3, 0, 2, 7), 0);
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(program::error_number(), 5);
    EXPECT_TRUE(program::trap_jump());
    EXPECT_EQ(program::resume_statement(program::ResumeNext), 2 * 2 + 1);
}

TEST_F(ErrorTrap, ResumeLeavesTheHandlerForItsPlace) {
    const struct {
        program::ResumeTo to;
        int32_t point;
    } cases[] = {
        {program::ResumeAgain, 8 * 2},
        {program::ResumeNext, 8 * 2 + 1},
        {program::ResumeLabel, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        program::on_error_goto(1);
        runtime::error_raise(6);
        ASSERT_TRUE(program::trap_test(1, 0, 8));
        EXPECT_EQ(program::resume_statement(c.to), c.point);
        // Left: a second RESUME is error 20, which the handler (still set) takes.
        EXPECT_EQ(program::resume_statement(c.to), 0);
        EXPECT_EQ(run_state.error_code, 20);
    }
}

TEST_F(ErrorTrap, ErrorStatementRaisesOneTo255AndIllegalFunctionCallOtherwise) {
    const struct {
        int16_t n;
        int32_t raised;
    } cases[] = {{1, 1}, {200, 200}, {255, 255}, {0, 5}, {256, 5}, {-3, 5}};
    for (const auto& c : cases) {
        run_state.error_code = 0;
        program::error_statement(c.n);
        EXPECT_EQ(run_state.error_code, c.raised) << c.n;
    }
}

TEST_F(ErrorTrap, TheEndInsideTheHandlerIsNoResume) {
    program::no_resume_check();
    EXPECT_EQ(run_state.error_code, 0);
    program::on_error_goto(1);
    runtime::error_raise(4);
    ASSERT_TRUE(program::trap_test(1, 0, 1));
    program::no_resume_check();
    EXPECT_EQ(run_state.error_code, 19);
}

// A procedure the handler's error ends releases its local arrays on the way out.
class ProcedureEndedByAnError : public string_test::StringStoreTest {
protected:
    void SetUp() override {
        StringStoreTest::SetUp();
        program::program_data_init();
    }
};

TEST_F(ProcedureEndedByAnError, StillReleasesItsLocalArrays) {
    for (program::ElementKind kind :
         {program::ElementKind::Integer, program::ElementKind::String}) {
        program::BasicArray local;
        program::array_init(local, kind, 0, -1, 0);
        program::array_dim(&local, {0, 9});
        ASSERT_NE(local.dimensions, 0);
        runtime::error_raise(9);
        program::array_release(local);
        EXPECT_EQ(local.dimensions, 0);
        EXPECT_EQ(local.descriptor.data, nullptr);
        EXPECT_EQ(run_state.error_code, 9);  // still pending, for the caller's test
        run_state.error_code = 0;
        run_state.attention = 0;
    }
}

}  // namespace
