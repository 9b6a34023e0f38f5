// A CPU-bound BASIC program translated by basc against the same algorithm written directly
// in C++: nested loops of SINGLE arithmetic, string building with + and MID$, an insertion
// sort. One part runs per process (the run time starts once per process):
//   basic_cpu loops|strings|sort basic|cpp, or basic_cpu loops|strings like-basic
// prints the processor time of the thread that ran the part and its wall time, in seconds,
// then its result; bench/basc-benchmarks runs it. The BASIC part is timed from the
// routine's entry to the process exit it ends in, so the run time's start-up is left out;
// the processor time of its own thread leaves out what other processes take on a busy
// machine.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "process/startup.h"
#include "runtime/low_memory.h"
#include "runtime/process_exit.h"

[[noreturn]] void basic_cpu_loops();
[[noreturn]] void basic_cpu_strings();
[[noreturn]] void basic_cpu_sort();

namespace {

using Clock = std::chrono::steady_clock;

std::string cpp_loops() {
    float s = 0;
    for (int16_t i = 1; i <= 5000; ++i)
        for (int16_t j = 1; j <= 2000; ++j) s = s + (i * .5f + j) / (j + 1) - s * .0001f;
    return std::to_string(s);
}

// The same loop with BASIC's extended intermediates, each result rounded to SINGLE as the
// store does: what the arithmetic itself costs, without the statement tests and checks.
std::string cpp_loops_extended() {
    float s = 0;
    for (int16_t i = 1; i <= 5000; ++i)
        for (int16_t j = 1; j <= 2000; ++j)
            s = float((long double)s + ((long double)i * .5f + j) / (long double)(j + 1) -
                      (long double)s * .0001f);
    return std::to_string(s);
}

// `copying` makes a new string for every +, as t$ = t$ + x does: what the copying itself
// costs. Otherwise the string grows in place, as C++ is written.
std::string cpp_strings(bool copying) {
    const std::string a = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string t;
    int32_t c = 0;
    for (int k = 1; k <= 1000; ++k) {
        t = "";
        for (int i = 1; i <= 1000; ++i) {
            if (copying)
                t = t + a.substr(size_t(i % 26), 1);
            else
                t += a.substr(size_t(i % 26), 1);
        }
        c = 0;
        for (size_t i = 0; i < t.size(); ++i)
            if (t.substr(i, 1) == "E") ++c;
    }
    return std::to_string(t.size()) + " " + std::to_string(c);
}

// RND's generator: a 24-bit linear congruential step from the same start.
float rnd(uint32_t& state) {
    state = (state * 16598013u + 12820163u) & 0xFFFFFF;
    return float(state) / 16777216.0f;
}

std::string cpp_sort() {
    std::vector<float> a(5001);
    uint32_t state = 0x50000;
    for (int i = 1; i <= 5000; ++i) a[size_t(i)] = rnd(state) * 1000;
    for (int i = 2; i <= 5000; ++i) {
        const float v = a[size_t(i)];
        int j = i - 1;
        while (j >= 1 && a[size_t(j)] > v) {
            a[size_t(j + 1)] = a[size_t(j)];
            --j;
        }
        a[size_t(j + 1)] = v;
    }
    return std::to_string(a[1]) + " " + std::to_string(a[2500]) + " " + std::to_string(a[5000]);
}

double seconds_of(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The part's processor and wall time, from its start to its end.
struct Times {
    clockid_t thread_clock = CLOCK_THREAD_CPUTIME_ID;
    double cpu_start = 0, cpu_end = 0;
    Clock::time_point start, end;
};
Times times;

// Written by the program thread at the routine's entry and at its exit; read by main once
// `ended` is set.
std::atomic<bool> ended{false};
std::string part;

[[noreturn]] void timed_routine() {
    pthread_getcpuclockid(pthread_self(), &times.thread_clock);
    times.cpu_start = seconds_of(times.thread_clock);
    times.start = Clock::now();
    if (part == "loops") basic_cpu_loops();
    if (part == "strings") basic_cpu_strings();
    basic_cpu_sort();
}

// SYSTEM ends the process through the exit hook; the program thread's clock can be read
// from any thread while that thread lives, and it waits parked.
void on_exit(int) {
    times.cpu_end = seconds_of(times.thread_clock);
    times.end = Clock::now();
    ended = true;
}

// The first row of the text screen, where the BASIC part prints its result.
std::string first_row() {
    const uint8_t* cells = runtime::low_memory() + runtime::TextMemory;
    std::string text;
    for (int column = 0; column < 80; ++column)
        text += char(runtime::shared_load(&cells[column * 2]));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: basic_cpu loops|strings|sort basic|cpp|like-basic\n");
        return 2;
    }
    part = argv[1];
    const bool basic = std::strcmp(argv[2], "basic") == 0;
    std::string result;
    if (!basic) {
        times.cpu_start = seconds_of(times.thread_clock);
        times.start = Clock::now();
        const bool like_basic = std::strcmp(argv[2], "like-basic") == 0;
        if (part == "loops") result = like_basic ? cpp_loops_extended() : cpp_loops();
        if (part == "strings") result = cpp_strings(like_basic);
        if (part == "sort") result = cpp_sort();
        times.cpu_end = seconds_of(times.thread_clock);
        times.end = Clock::now();
    } else {
        runtime::set_process_exit_hook(on_exit);
        process::start_headless(1, argv, timed_routine);
        while (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        result = first_row();
    }
    std::printf("%.4f %.4f %s\n", times.cpu_end - times.cpu_start,
                std::chrono::duration<double>(times.end - times.start).count(), result.c_str());
    std::fflush(stdout);
    // The run time's threads still run: no static destructors under them.
    _exit(0);
}
