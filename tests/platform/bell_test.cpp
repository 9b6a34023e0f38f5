// The bell that ends a thread's wait on descriptors: a ring before the wait still ends it, a
// cleared bell lets the wait run to its time, a ring from another thread ends an unlimited
// wait, and an unopened bell rings nowhere.
#include "platform/bell.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <thread>

namespace {

// Whether the bell reads as rung, without waiting.
bool rung(platform::Bell& bell) {
    pollfd fd{bell.descriptor.load(), POLLIN, 0};
    return poll(&fd, 1, 0) == 1;
}

TEST(Bell, ARingBeforeTheWaitEndsItAndStaysUntilCleared) {
    platform::Bell bell;
    platform::bell_open(bell);
    ASSERT_GE(bell.descriptor.load(), 0);
    EXPECT_FALSE(rung(bell));
    platform::bell_ring(bell);
    platform::bell_ring(bell);
    // A day's limit: the test would hang (and time out) if the ring were lost.
    platform::wait_readable({bell.descriptor.load()}, int64_t(86400) * 1000000000);
    EXPECT_TRUE(rung(bell));  // waiting does not silence it
    platform::bell_clear(bell);
    EXPECT_FALSE(rung(bell));    // both rings cleared at once
    platform::bell_clear(bell);  // clearing a silent bell returns at once
    EXPECT_FALSE(rung(bell));
}

TEST(Bell, OpeningAgainKeepsTheDescriptor) {
    platform::Bell bell;
    platform::bell_open(bell);
    const int first = bell.descriptor.load();
    platform::bell_open(bell);
    EXPECT_EQ(bell.descriptor.load(), first);
}

TEST(Bell, ARingFromAnotherThreadEndsAWaitWithoutLimit) {
    platform::Bell bell;
    platform::bell_open(bell);
    std::thread ringer([&] { platform::bell_ring(bell); });
    platform::wait_readable({-1, bell.descriptor.load()}, -1);  // -1 entries are left out
    ringer.join();
    EXPECT_TRUE(rung(bell));
}

TEST(Bell, AnUnopenedBellRingsNowhere) {
    platform::Bell bell;
    platform::bell_ring(bell);
    platform::bell_clear(bell);
    EXPECT_EQ(bell.descriptor.load(), -1);
}

}  // namespace
