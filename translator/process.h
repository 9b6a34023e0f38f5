// Running another program and waiting for it: the C++ compiler, or the program --run built.
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace basc {

// While one lives, SIGINT, SIGQUIT, SIGTERM and SIGHUP do not end basc at once: they are
// held, and run_program takes them while it waits. SIGTERM and SIGHUP go on to the program
// basc waits for (they were sent to basc alone); SIGINT and SIGQUIT from a terminal reach
// the whole foreground group by themselves, so the program has them already. Either way the
// program ends in its own way and basc, still alive, can remove what it made.
class HeldSignals {
public:
    HeldSignals();
    // Takes any signal still pending (it counts as received), then restores the mask.
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // The last of the signals above that came, or 0.
    int received() const { return received_; }

private:
    friend int run_program(const std::vector<std::string>& argv, HeldSignals& held, bool quiet);
    void take_pending();

    sigset_t held_;
    sigset_t saved_mask_;
    int received_ = 0;
};

// Runs argv[0] (looked up in PATH) with the same standard streams and environment and the
// signal mask basc had before `held`. Its exit code; 128 + the signal when a signal ended it;
// -1 when it could not be started. `quiet`: its standard error goes nowhere.
int run_program(const std::vector<std::string>& argv, HeldSignals& held, bool quiet = false);
// The same, with the signals held only while the program runs (for callers that have no
// cleaning up of their own to do).
int run_program(const std::vector<std::string>& argv);

}  // namespace basc
