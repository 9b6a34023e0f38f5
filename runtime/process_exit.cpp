// Process exit and its seam.
#include "runtime/process_exit.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace runtime {

namespace {
std::atomic<ProcessExitHook> exit_hook{nullptr};
}  // namespace

void process_exit(int code) {
    // _exit does not flush stdio buffers, so pending output would be lost without these.
    std::fflush(stdout);
    std::fflush(stderr);
    if (ProcessExitHook hook = exit_hook.load()) {
        hook(code);
        // A returning hook must not let process_exit return; the thread sleeps here for good.
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    _exit(code);
}

void set_process_exit_hook(ProcessExitHook hook) { exit_hook = hook; }

}  // namespace runtime
