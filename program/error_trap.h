// Error trapping in translated programs: ON ERROR GOTO's handler, ERR and ERL, RESUME and
// ERROR n, and the statement test of a program that traps errors, which sends a trappable
// error to the handler instead of the error dialog.
#pragma once

#include <cstdint>

#include "program/routine.h"
#include "runtime/run_state.h"

namespace program {

// Program thread only.
struct ErrorTrap {
    int32_t handler;   // ON ERROR GOTO's handler, numbered by the routine; 0: the dialog
    int32_t handling;  // 1 from the jump to the handler until RESUME
    int32_t err;       // ERR: the number of the last trapped error
    int32_t erl;       // ERL: the last line number at or before the statement that failed
    int32_t line;      // that statement's test line, for the dialog if the handler gives up
    // The routine's statement that failed (a CALL when the error came from a procedure):
    // where RESUME and RESUME NEXT go back to.
    int32_t statement;
    // A procedure's statement failed: ERL and the line are known, and the procedures' frames
    // end one by one until the routine's statement test reaches the handler.
    int32_t unwinding;
    // A condition's test trapped the error: the statement decided nothing, and the code
    // after it goes to the handler (or leaves the procedure).
    int32_t jump;
};

extern ErrorTrap error_trap;

// No handler, nothing trapped (routine entry and tests).
void error_trap_reset();

// Whether the pending error `code` goes to the handler: one is set, none is running, and the
// code is not one that ends the program from the dialog itself.
bool error_trappable(int32_t code);

// The statement test's slow path in a program that traps errors: true when the pending
// error went to the handler (`statement` > 0, the routine's statement) or ends the
// procedure it happened in (`statement` 0). Otherwise the ordinary checkpoint, false.
bool error_trap_checkpoint(int32_t line, int32_t erl, int32_t statement);

// The statement test of a program that traps errors: a single load while nothing asks for
// attention, as checkpoint_test.
inline bool trap_test(int32_t line, int32_t erl, int32_t statement) {
    if (!runtime::run_state.attention.load(std::memory_order_relaxed)) return false;
    return error_trap_checkpoint(line, erl, statement);
}

// `checked` of a program that traps errors: a condition whose error went to the handler
// counts as false and decides nothing; trap_jump then says so after the statement.
template <typename T>
inline T trap_checked(int32_t line, int32_t erl, int32_t statement, T value) {
    if (!runtime::run_state.attention.load(std::memory_order_relaxed)) {
        check_decided = true;
        return value;
    }
    check_decided = !error_pending();
    if (error_trap_checkpoint(line, erl, statement)) {
        error_trap.jump = 1;
        check_decided = false;
    }
    return check_decided ? value : T{};
}

// `trap_checked` of a condition that no ELSEIF or ELSE asks `decided()` about.
template <typename T>
inline T trap_tested(int32_t line, int32_t erl, int32_t statement, T value) {
    if (!runtime::run_state.attention.load(std::memory_order_relaxed)) [[likely]]
        return value;
    return trap_checked(line, erl, statement, value);
}

// After a statement with a condition: its test trapped an error (taken back, once).
inline bool trap_jump() {
    if (error_trap.jump == 0) return false;
    error_trap.jump = 0;
    return true;
}

// What RESUME names: the statement that failed, the one after it, or a label.
enum ResumeTo : int32_t { ResumeAgain = 0, ResumeNext = 1, ResumeLabel = 2 };

// RESUME: leaves the handler. Returns the routine's resume point (2 x statement, plus 1 for
// the statement after it), 1 for a label, or 0 with error 20 raised outside a handler.
int32_t resume_statement(ResumeTo to);

// ON ERROR GOTO handler (0: off). Turned off inside the handler, the trapped error goes
// unhandled: its dialog at once, for the line it happened on; the answer "continue" goes on
// after the statement that failed, and the resume point for that comes back (else 0).
int32_t on_error_goto(int32_t handler);

// ERROR n: raises error n, 1 to 255 (5 for any other n).
void error_statement(int16_t n);

// ERR and ERL.
int16_t error_number();
int32_t error_line_number();

// The routine's end inside the handler, without RESUME: error 19 (No RESUME).
void no_resume_check();

}  // namespace program
