// Interruptible sleeps: a ring counter under a lock and a condition variable.
#include "runtime/nap.h"

#include <condition_variable>
#include <mutex>

#include "runtime/run_state.h"

namespace runtime {

namespace {

std::mutex nap_lock;
std::condition_variable nap_bell;
uint64_t rings = 0;  // guarded by nap_lock

}  // namespace

uint64_t nap_ticket() {
    std::lock_guard<std::mutex> guard(nap_lock);
    return rings;
}

void nap(uint64_t ticket, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(nap_lock);
    nap_bell.wait_for(guard, limit,
                      [ticket] { return rings != ticket || run_state.stop_requested != 0; });
}

void ring_nappers() {
    {
        std::lock_guard<std::mutex> guard(nap_lock);
        ++rings;
    }
    nap_bell.notify_all();
}

}  // namespace runtime
