// Raising run-time errors and answering them at the statement checkpoint.
#include "runtime/errors.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/message_box.h"
#include "runtime/park.h"
#include "runtime/process_exit.h"
#include "runtime/program_wait.h"
#include "runtime/run_state.h"

namespace runtime {

namespace {
// While this is null, boxes go to the platform. set_message_box_handler may swap it from another
// thread, hence the atomic.
std::atomic<MessageBoxHandler> message_box_handler{nullptr};
}  // namespace

// A critical code never reaches the checkpoint: its box is shown and the process exits at once.
// Any other code is only recorded, with codes below 1 becoming 5. Setting attention makes the
// statement checkpoint pick it up.
int32_t error_raise(int32_t code) {
    if (const CriticalError* box = critical_error(code)) {
        message_box(box->text, box->caption, MB_SYSTEMMODAL);
        process_exit(ExitAfterError);
    }
    RunState& rs = run_state;
    if (int32_t pending = rs.error_code.load()) return pending;  // the first error stays
    if (code < 1) code = 5;
    rs.error_code = code;
    rs.attention = 1;
    return code;
}

// Answers the recorded error. Codes 300 to 313 end the process after an OK box. Any other code
// asks Yes/No while the program counts as waiting. No parks the program as ended by error, and Yes
// clears the code so the next error can be recorded.
void handle_error() {
    RunState& rs = run_state;
    const int32_t code = rs.error_code;
    const bool critical = error_ends_program_in_dialog(code);
    const std::string text = error_dialog_text(code, rs.error_line);
    const std::string caption = error_dialog_caption(code);
    if (critical) {
        message_box(text.c_str(), caption.c_str(), MB_OK);
        process_exit(ExitAfterError);
    }
    int32_t answer;
    {
        ProgramWait waiting;  // the program stands still while the dialog is open
        answer = message_box(text.c_str(), caption.c_str(), MB_SYSTEMMODAL | MB_YESNO);
    }
    if (answer == IDNO || answer == IDOK) {
        rs.ended_by_error = 1;
        rs.break_requested = 1;
        program_park();
    }
    // Yes, or no box could be shown: the program goes on after the failed statement.
    rs.error_code = 0;
}

int32_t message_box(const char* text, const char* caption, uint32_t type) {
    if (MessageBoxHandler handler = message_box_handler.load()) return handler(text, caption, type);
    return platform::show_message_box(text, caption, type);
}

void alert(const char* text) {
    message_box(text, "Alert", MB_OK);
}

void alert_number(int32_t n) {
    char buffer[100];
    std::memset(buffer, 0, sizeof buffer);
    std::snprintf(buffer, sizeof buffer, "%d", n);
    alert(buffer);
}

// Signal 11 maps to "Division by zero", a critical code, so a floating-point fault shows that box
// and ends the process.
void on_fpe_signal(int) {
    error_raise(11);
}

void set_message_box_handler(MessageBoxHandler handler) {
    message_box_handler = handler;
}

}  // namespace runtime
