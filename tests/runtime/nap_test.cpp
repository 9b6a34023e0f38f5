// Naps: a ring or the exit sequence ends them early, including a ring that comes between
// the ticket and the nap.
#include "runtime/nap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "runtime/run_state.h"
#include "tests/support/poll.h"

namespace {

using namespace std::chrono_literals;
using runtime::run_state;

// Naps far longer than any test waits: a nap that ends is one that was cut short.
constexpr auto Forever = std::chrono::milliseconds(600s);

TEST(Nap, RingEndsANapInProgress) {
    std::atomic<bool> woke{false};
    std::thread napper([&] {
        runtime::nap(runtime::nap_ticket(), Forever);
        woke = true;
    });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(woke);
    runtime::ring_nappers();
    EXPECT_TRUE(test_support::eventually([&] { return woke.load(); }));
    if (woke)
        napper.join();
    else
        napper.detach();  // the process ends without waiting for it
}

// A ring between the ticket and the nap, or an exit sequence already begun, end the nap
// before it starts.
TEST(Nap, RingAfterTheTicketOrAStopRequestEndsTheNapAtOnce) {
    for (const bool by_stop : {false, true}) {
        run_state.stop_requested = by_stop ? 1 : 0;
        const uint64_t ticket = runtime::nap_ticket();
        if (!by_stop) runtime::ring_nappers();
        const auto start = std::chrono::steady_clock::now();
        runtime::nap(ticket, 60s);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << by_stop;
    }
    run_state.stop_requested = 0;
}

// The nap without a limit ends for the same reasons, and only for them (a lost ring would
// hang the test until ctest's timeout).
TEST(Nap, WithoutALimitARingOrAStopRequestEndsIt) {
    for (const bool by_stop : {false, true}) {
        const uint64_t ticket = runtime::nap_ticket();
        std::thread waker([by_stop] {
            std::this_thread::sleep_for(20ms);
            if (by_stop) run_state.stop_requested = 1;
            runtime::ring_nappers();  // the exit sequence rings when it sets the word
        });
        runtime::nap(ticket);
        waker.join();
        run_state.stop_requested = 0;
    }
}

}  // namespace
