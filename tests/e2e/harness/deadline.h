// Deadlines and polling: every wait in the end-to-end tests is a poll that gives up at a
// deadline, so a hung program fails its test instead of hanging the suite.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

namespace e2e {

using Clock = std::chrono::steady_clock;

class Deadline {
public:
    // A deadline the given time from now; any std::chrono duration converts (`5s`, `200ms`).
    template <class Rep, class Period>
    Deadline(std::chrono::duration<Rep, Period> from_now)
        : at_(Clock::now() + std::chrono::duration_cast<Clock::duration>(from_now)) {}

    bool passed() const { return Clock::now() >= at_; }
    std::chrono::milliseconds remaining() const {
        const auto left = at_ - Clock::now();
        if (left <= Clock::duration::zero()) return std::chrono::milliseconds(0);
        return std::chrono::duration_cast<std::chrono::milliseconds>(left);
    }

private:
    Clock::time_point at_;
};

// Calls `condition` until it returns true (then true) or the deadline passes (then false,
// after one last try).
template <class Condition>
bool poll_until(const Deadline& deadline, Condition condition,
                std::chrono::milliseconds interval = std::chrono::milliseconds(20)) {
    for (;;) {
        if (condition()) return true;
        if (deadline.passed()) return false;
        std::this_thread::sleep_for(std::min(interval, deadline.remaining()));
    }
}

}  // namespace e2e
