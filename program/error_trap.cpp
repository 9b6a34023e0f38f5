// ON ERROR GOTO, RESUME, ERROR n, ERR and ERL, and the statement test that sends an error to
// the handler.
#include "program/error_trap.h"

#include "program/checkpoint.h"
#include "runtime/errors.h"

namespace program {

namespace {

constexpr int32_t IllegalFunctionCall = 5;
constexpr int32_t NoResume = 19;
constexpr int32_t ResumeWithoutError = 20;

}  // namespace

ErrorTrap error_trap;

void error_trap_reset() {
    error_trap = ErrorTrap{};
}

bool error_trappable(int32_t code) {
    return error_trap.handler != 0 && error_trap.handling == 0 &&
           !runtime::error_ends_program_in_dialog(code);
}

bool error_trap_checkpoint(int32_t line, int32_t erl, int32_t statement) {
    runtime::RunState& rs = runtime::run_state;
    const int32_t code = rs.error_code;
    if (code == 0 || !error_trappable(code)) {
        statement_checkpoint(line);
        return false;
    }
    if (error_trap.unwinding == 0) {
        // The first test that sees the error is the failing statement's own.
        error_trap.erl = erl;
        error_trap.line = line;
        error_trap.unwinding = 1;
    }
    // A procedure ends with the error still pending, so that the rest of the caller's
    // statement does nothing, and the caller's test carries it on.
    if (statement == 0) return true;
    error_trap.unwinding = 0;
    error_trap.err = code;
    error_trap.statement = statement;
    error_trap.handling = 1;
    // Attention stays set: the handler's first statement test holds a paused program and
    // serves what else waits.
    rs.error_code = 0;
    return true;
}

int32_t resume_statement(ResumeTo to) {
    if (error_pending()) return 0;
    if (error_trap.handling == 0) {
        runtime::error_raise(ResumeWithoutError);
        return 0;
    }
    error_trap.handling = 0;
    return to == ResumeLabel ? 1 : error_trap.statement * 2 + to;
}

int32_t on_error_goto(int32_t handler) {
    if (error_pending()) return 0;
    error_trap.handler = handler;
    if (handler != 0 || error_trap.handling == 0) return 0;
    error_trap.handling = 0;
    runtime::RunState& rs = runtime::run_state;
    rs.error_code = error_trap.err;
    rs.error_line = error_trap.line;
    runtime::handle_error();  // returns when the user chose to continue
    return error_trap.statement * 2 + ResumeNext;
}

void error_statement(int16_t n) {
    if (error_pending()) return;
    runtime::error_raise(n >= 1 && n <= 255 ? n : IllegalFunctionCall);
}

int16_t error_number() {
    return int16_t(error_trap.err);
}

int32_t error_line_number() {
    return error_trap.erl;
}

void no_resume_check() {
    if (error_trap.handling != 0 && !error_pending()) runtime::error_raise(NoResume);
}

}  // namespace program
