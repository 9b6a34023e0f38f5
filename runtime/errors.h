// BASIC run-time errors: raising them, the error dialog, critical errors, alerts.
// Errors are numbers recorded in the run state, never C++ exceptions.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {

// Message box types and answers, with the values the run time has always used.
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_SYSTEMMODAL = 0x1000;
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDYES = 6;
inline constexpr int32_t IDNO = 7;

// Records `code` as the pending error unless one is pending already; a critical code shows
// its box and ends the process. Returns the pending error code.
int32_t error_raise(int32_t code);

// The statement checkpoint's answer to a pending error: the dialog, then either continue
// (error cleared, returns) or end the program (does not return).
void handle_error();

// A modal box with the text, caption and buttons of `type`; returns the button pressed,
// 0 when no box can be shown.
int32_t message_box(const char* text, const char* caption, uint32_t type);
void alert(const char* text);
void alert_number(int32_t n);

// SIGFPE handler installed by the translated routine: a floating-point exception is the
// critical error 11.
void on_fpe_signal(int signal_number);

// Tests answer message boxes through this seam instead of a display; null restores the
// real box.
using MessageBoxHandler = int32_t (*)(const char* text, const char* caption, uint32_t type);
void set_message_box_handler(MessageBoxHandler handler);

// The tables behind the dialog.
struct CriticalError {
    const char* text;
    const char* caption;
};
// Null when `code` is not one of error_raise's critical codes.
const CriticalError* critical_error(int32_t code);
// Codes 300 to 313 end the process from the dialog itself, without the question; no error
// handler can take them.
bool error_ends_program_in_dialog(int32_t code);
// The dialog message of `code`, "Unprintable error" when it has none.
const char* error_message(int32_t code);
// Text and caption of the dialog for `code` reported at `line`.
std::string error_dialog_text(int32_t code, int32_t line);
std::string error_dialog_caption(int32_t code);

}  // namespace runtime
