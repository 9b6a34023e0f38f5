// Ending the process. Every orderly end and every critical error goes through here.
#pragma once

namespace runtime {

// The exit codes of a translated program: 0 for every orderly end (END, SYSTEM, a close
// request), 4 for an end an unhandled run-time error caused (its dialog answered No, or a
// critical error), so that a script can tell them apart; 1 when the window system fails.
inline constexpr int ExitOrderly = 0;
inline constexpr int ExitAfterError = 4;

// Flushes standard output and ends the process at once with `code`, without running
// static destructors while other threads may still use the tables.
[[noreturn]] void process_exit(int code);

// Headless embedders and tests observe the end through this seam instead of losing the
// process. The hook runs on the exiting thread; process_exit then parks that thread for
// good. Null restores the real exit.
using ProcessExitHook = void (*)(int code);
void set_process_exit_hook(ProcessExitHook hook);

}  // namespace runtime
