// SIGTERM, SIGINT and SIGHUP as close requests.
#include "process/end_signals.h"

#include <signal.h>

#include "runtime/housekeeping_bell.h"
#include "runtime/run_state.h"

namespace process {

namespace {

// A signal handler may only do what is async-signal-safe: a lock-free atomic store is, and so
// is the ring (a write to the housekeeping thread's bell). The housekeeping thread then sees
// the request as it sees a close request.
static_assert(decltype(runtime::RunState::exit_request)::is_always_lock_free);

void on_end_signal(int) {
    runtime::run_state.exit_request.fetch_or(1);  // bit value 1: the window's close request
    runtime::housekeeping_ring();
}

}  // namespace

void end_signals_install() {
    struct sigaction action {};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the user's second Ctrl+C or kill ends the process even when the orderly
    // end cannot come.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

}  // namespace process
