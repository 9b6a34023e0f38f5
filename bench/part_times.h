// The processor time of the thread that runs a benchmark's part, beside its wall time: the
// processor time leaves out what other processes take on a busy machine.
#pragma once

#include <pthread.h>

#include <chrono>
#include <ctime>

namespace bench {

inline double thread_seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct PartTimes {
    // The clock of the thread that called begin(); readable from any thread while it lives.
    clockid_t thread_clock = CLOCK_THREAD_CPUTIME_ID;
    double cpu_start = 0, cpu_end = 0;
    std::chrono::steady_clock::time_point start, end;

    void begin() {
        pthread_getcpuclockid(pthread_self(), &thread_clock);
        cpu_start = thread_seconds(thread_clock);
        start = std::chrono::steady_clock::now();
    }
    void finish() {
        cpu_end = thread_seconds(thread_clock);
        end = std::chrono::steady_clock::now();
    }
    double cpu() const { return cpu_end - cpu_start; }
    double wall() const { return std::chrono::duration<double>(end - start).count(); }
};

}  // namespace bench
