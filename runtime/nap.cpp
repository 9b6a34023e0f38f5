// Interruptible sleeps: a ring counter under a lock and a condition variable.
#include "runtime/nap.h"

#include <condition_variable>
#include <mutex>

#include "runtime/run_state.h"

namespace runtime {

namespace {

// Never destroyed: a library that calls exit() (freeglut does on a fatal error) runs static
// destructors while threads still nap, and destroying a condition variable with waiters
// blocks for ever.
std::mutex& nap_lock = *new std::mutex;
std::condition_variable& nap_bell = *new std::condition_variable;
uint64_t rings = 0;  // guarded by nap_lock
uint64_t naps = 0;   // guarded by nap_lock

}  // namespace

uint64_t nap_ticket() {
    std::lock_guard<std::mutex> guard(nap_lock);
    return rings;
}

void nap(uint64_t ticket, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(nap_lock);
    ++naps;
    nap_bell.wait_for(guard, limit,
                      [ticket] { return rings != ticket || run_state.stop_requested != 0; });
}

void nap(uint64_t ticket) {
    std::unique_lock<std::mutex> guard(nap_lock);
    ++naps;
    nap_bell.wait(guard, [ticket] { return rings != ticket || run_state.stop_requested != 0; });
}

uint64_t naps_begun() {
    std::lock_guard<std::mutex> guard(nap_lock);
    return naps;
}

void ring_nappers() {
    {
        std::lock_guard<std::mutex> guard(nap_lock);
        ++rings;
    }
    nap_bell.notify_all();
}

}  // namespace runtime
