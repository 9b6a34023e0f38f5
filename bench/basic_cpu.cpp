// The benchmark set: BASIC programs translated by basc (bench/basic/*.bas) against the same
// algorithm written directly in C++ with the same types. One part runs per process (the run
// time starts once per process):
//   basic_cpu PART basic|window|cpp|like-basic
// prints the processor time of the thread that ran the part, the processor time of the whole
// process over the same span, and its wall time, in seconds, then its result; `window` runs
// the BASIC part with its window (under X), `basic` headless. bench/basic-benchmarks and
// bench/basc-benchmarks run it. The BASIC part is timed from the routine's entry (with the
// window: once the window shows its first picture and its thread has gone quiet) to the
// process exit it ends in, so the run time's start-up is left out; the processor time of
// its own thread leaves out what other processes take on a busy machine.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "bench/part_times.h"
#include "display/frame_ring.h"
#include "process/startup.h"
#include "program/translated_main.h"
#include "runtime/low_memory.h"
#include "runtime/process_exit.h"
#include "values/number_text.h"
#include "values/string_store.h"

#define BASIC_PARTS(X)                                                                  \
    X(loops)                                                                            \
    X(strings) X(sort) X(bm1) X(bm2) X(bm3) X(bm4) X(bm5) X(bm6) X(bm7) X(bm8) X(sieve) \
        X(mandelbrot) X(concat) X(gosub)
#define DECLARE_ROUTINE(name) [[noreturn]] void basic_cpu_##name();
BASIC_PARTS(DECLARE_ROUTINE)

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the compiler from computing a loop at compile time or dropping it: the value must be
// in a register at this point, although no instruction is spent on it.
template <typename T>
inline void keep(T& value) {
    asm volatile("" : "+g"(value));
}
inline void keep(float& value) {
    asm volatile("" : "+x"(value));
}

// A number as PRINT shows it (its STR$ text and a space), so that both sides' results can be
// compared as text. Needs the run time's tables (build_tables), outside the timed span.
std::string shown(float x) {
    values::BasicString* s = values::number_to_text_single(x);
    std::string text(reinterpret_cast<const char*>(s->text), size_t(s->length));
    values::string_free(s);
    return text + " ";
}
std::string shown(int32_t x) {
    std::string text = x < 0 ? "" : " ";
    text += std::to_string(x);
    return text + " ";
}

std::string cpp_loops() {
    float s = 0;
    for (int16_t i = 1; i <= 5000; ++i)
        for (int16_t j = 1; j <= 2000; ++j) s = s + (i * .5f + j) / (j + 1) - s * .0001f;
    return shown(s);
}

// The same loop with BASIC's extended intermediates, each result rounded to SINGLE as the
// store does: what the arithmetic itself costs, without the statement tests and checks.
std::string cpp_loops_extended() {
    float s = 0;
    for (int16_t i = 1; i <= 5000; ++i)
        for (int16_t j = 1; j <= 2000; ++j)
            s = float((long double)s + ((long double)i * .5f + j) / (long double)(j + 1) -
                      (long double)s * .0001f);
    return shown(s);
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
    return shown(int32_t(t.size())) + shown(c);
}

// RND's generator: a 24-bit linear congruential step from the same start.
float rnd(uint32_t& state) {
    state = (state * 16598013u + 12820163u) & 0xFFFFFF;
    return float(state) / 16777216.0f;
}

std::string cpp_sort() {
    std::vector<float> a(10001);
    uint32_t state = 0x50000;
    for (int i = 1; i <= 10000; ++i) a[size_t(i)] = rnd(state) * 1000;
    for (int i = 2; i <= 10000; ++i) {
        const float v = a[size_t(i)];
        int j = i - 1;
        while (j >= 1 && a[size_t(j)] > v) {
            a[size_t(j + 1)] = a[size_t(j)];
            --j;
        }
        a[size_t(j + 1)] = v;
    }
    return shown(a[1]) + shown(a[5000]) + shown(a[10000]);
}

// The Rugg/Feldman benchmarks: SINGLE variables, the loop as the published programs jump.
std::string cpp_bm1() {
    float k = 1;
    for (; k <= 10000000; k += 1) keep(k);
    return shown(k);
}

std::string cpp_bm2() {
    float k = 0;
    do {
        k = k + 1;
        keep(k);
    } while (k < 10000000);
    return shown(k);
}

std::string cpp_bm3() {
    float k = 0, a = 0;
    do {
        k = k + 1;
        a = k / k * k + k - k;
        keep(a);
    } while (k < 10000000);
    return shown(k) + shown(a);
}

std::string cpp_bm4() {
    float k = 0, a = 0;
    do {
        k = k + 1;
        a = k / 2 * 3 + 4 - 5;
        keep(a);
    } while (k < 10000000);
    return shown(k) + shown(a);
}

// GOSUB 820 / 820 RETURN: a call of a function that does nothing.
void subroutine_820() {}

std::string cpp_bm5() {
    float k = 0, a = 0;
    do {
        k = k + 1;
        a = k / 2 * 3 + 4 - 5;
        keep(a);
        subroutine_820();
    } while (k < 5000000);
    return shown(k) + shown(a);
}

std::string cpp_bm6() {
    float k = 0, a = 0, l = 0;
    float m[6] = {};
    keep(m[0]);
    do {
        k = k + 1;
        a = k / 2 * 3 + 4 - 5;
        keep(a);
        subroutine_820();
        for (l = 1; l <= 5; l += 1) keep(l);
    } while (k < 3000000);
    return shown(k) + shown(a) + shown(l);
}

std::string cpp_bm7() {
    float k = 0, a = 0, l = 0;
    float m[6] = {};
    do {
        k = k + 1;
        a = k / 2 * 3 + 4 - 5;
        subroutine_820();
        for (l = 1; l <= 5; l += 1) {
            m[int(l)] = a;
            keep(m[int(l)]);
        }
    } while (k < 3000000);
    return shown(k) + shown(a) + shown(l) + shown(m[1] + m[5]);
}

std::string cpp_bm8() {
    float k = 0, a = 0, b = 0, c = 0;
    do {
        k = k + 1;
        a = k * k;  // K ^ 2
        b = std::log(k);
        c = std::sin(k);
        keep(a);
        keep(b);
        keep(c);
    } while (k < 2000000);
    return shown(k) + shown(a) + shown(b) + shown(c);
}

// The BYTE sieve with 16-bit integers.
std::string cpp_sieve() {
    const int16_t size = 8190;
    int16_t flags[8192];
    int16_t count = 0;
    for (int16_t iter = 1; iter <= 1000; ++iter) {
        count = 0;
        for (int16_t i = 0; i <= size; ++i) flags[i] = 1;
        for (int16_t i = 0; i <= size; ++i) {
            if (flags[i]) {
                const int16_t prime = int16_t(i + i + 3);
                for (int16_t k = int16_t(i + prime); k <= size; k = int16_t(k + prime))
                    flags[k] = 0;
                ++count;
            }
        }
        keep(flags[0]);
    }
    return shown(int32_t(count));
}

std::string cpp_mandelbrot() {
    int32_t total = 0;
    for (int16_t py = 0; py <= 199; ++py) {
        const float y0 = py * .012f - 1.2f;
        for (int16_t px = 0; px <= 319; ++px) {
            const float x0 = px * .0109375f - 2.5f;
            float x = 0, y = 0;
            int16_t it = 0;
            while (it < 300) {
                const float x2 = x * x, y2 = y * y;
                if (x2 + y2 > 4) break;
                const float t = x2 - y2 + x0;
                y = x * y * 2 + y0;
                x = t;
                ++it;
            }
            total += it;
        }
    }
    return shown(total);
}

std::string cpp_concat() {
    const std::string a = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string t;
    int32_t c = 0, n = 0;
    for (int k = 1; k <= 40; ++k) {
        t = "";
        for (int32_t i = 1; i <= 25000; ++i) t += a.substr(size_t(i % 26), 1);
        for (size_t i = 0; i < t.size(); ++i)
            if (t.substr(i, 1) == "E") ++c;
        for (size_t p = t.find("XYZ"); p != std::string::npos; p = t.find("XYZ", p + 1)) ++n;
    }
    return shown(int32_t(t.size())) + shown(c) + shown(n);
}

// GOSUB Count / Count: n& = n& + 1: RETURN
void count_subroutine(int32_t& n) {
    n = n + 1;
    keep(n);
}

std::string cpp_gosub() {
    int32_t n = 0;
    for (int32_t i = 1; i <= 20000000; ++i) count_subroutine(n);
    return shown(n);
}

struct Part {
    const char* name;
    process::Routine basic;
    std::string (*cpp)();
    // The C++ written as BASIC's rules compute, where they cost: extended intermediates, a
    // new string for every +. Null where the C++ twin is that already.
    std::string (*like_basic)();
};

std::string cpp_strings_fast() {
    return cpp_strings(false);
}
std::string cpp_strings_copying() {
    return cpp_strings(true);
}

#define PART_ROW(name) {#name, basic_cpu_##name, cpp_##name, nullptr},
// clang-format off
const Part parts[] = {
    {"loops", basic_cpu_loops, cpp_loops, cpp_loops_extended},
    {"strings", basic_cpu_strings, cpp_strings_fast, cpp_strings_copying},
    {"sort", basic_cpu_sort, cpp_sort, nullptr},
    PART_ROW(bm1) PART_ROW(bm2) PART_ROW(bm3) PART_ROW(bm4) PART_ROW(bm5) PART_ROW(bm6)
    PART_ROW(bm7) PART_ROW(bm8) PART_ROW(sieve) PART_ROW(mandelbrot) PART_ROW(concat)
    PART_ROW(gosub)
};
// clang-format on

// The part's processor and wall time, from its start to its end.
struct Times {
    clockid_t thread_clock = CLOCK_THREAD_CPUTIME_ID;
    double cpu_start = 0, cpu_end = 0;
    double process_start = 0, process_end = 0;
    Clock::time_point start, end;
};
Times times;

const Part* part = nullptr;

void start_clocks() {
    times.process_start = bench::thread_seconds(CLOCK_PROCESS_CPUTIME_ID);
    times.cpu_start = bench::thread_seconds(times.thread_clock);
    times.start = Clock::now();
}

void report(const std::string& result) {
    std::printf("%.4f %.4f %.4f %s\n", times.cpu_end - times.cpu_start,
                times.process_end - times.process_start,
                std::chrono::duration<double>(times.end - times.start).count(), result.c_str());
    std::fflush(stdout);
    // The run time's threads still run: no static destructors under them.
    _exit(0);
}

// The window thread's clock (the main thread runs the window); set before it starts.
clockid_t window_clock = CLOCK_THREAD_CPUTIME_ID;
bool with_window = false;

// Waits until the window shows its first picture and its thread has gone quiet: making the
// window and the GL context and drawing the first frame cost the window thread a tenth of a
// second or more of processor time once (bench/startup-and-idle measures it), which would
// otherwise fall into the part and be counted as the cost of the other threads while the
// program computes.
void wait_for_quiet_window() {
    using namespace std::chrono_literals;
    const auto shown = [] {
        for (const display::SoftwareFrame& frame : display::frame_ring.frames)
            if (frame.state.load(std::memory_order_acquire) == display::FrameShown) return true;
        return false;
    };
    while (!shown()) std::this_thread::sleep_for(5ms);
    for (double before = -1, now = bench::thread_seconds(window_clock); now != before;
         now = bench::thread_seconds(window_clock)) {
        before = now;
        std::this_thread::sleep_for(50ms);
    }
}

[[noreturn]] void timed_routine() {
    if (with_window) wait_for_quiet_window();
    pthread_getcpuclockid(pthread_self(), &times.thread_clock);
    start_clocks();
    part->basic();
    std::abort();  // not reached: the routine ends in SYSTEM
}

// The first row of the text screen, where the BASIC part prints its result.
std::string first_row() {
    const uint8_t* cells = runtime::low_memory() + runtime::TextMemory;
    std::string text;
    for (int column = 0; column < 80; ++column)
        text += char(runtime::shared_load(&cells[column * 2]));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + " ";
}

// SYSTEM ends the process through the exit hook, on the thread that runs the exit; the
// program thread's clock can be read from any thread while that thread lives, and it waits
// parked.
void on_exit(int) {
    times.cpu_end = bench::thread_seconds(times.thread_clock);
    times.process_end = bench::thread_seconds(CLOCK_PROCESS_CPUTIME_ID);
    times.end = Clock::now();
    report(first_row());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3)
        for (const Part& p : parts)
            if (std::strcmp(p.name, argv[1]) == 0) part = &p;
    if (!part) {
        std::fprintf(stderr, "usage: basic_cpu PART basic|window|cpp|like-basic; PART is one of");
        for (const Part& p : parts) std::fprintf(stderr, " %s", p.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::string how = argv[2];
    if (how == "cpp" || how == "like-basic") {
        std::string (*twin)() = how == "cpp" || !part->like_basic ? part->cpp : part->like_basic;
        // The tables first: the twin shows its numbers with the run time's number text.
        process::build_tables(1, argv);
        start_clocks();
        const std::string result = twin();
        times.cpu_end = bench::thread_seconds(times.thread_clock);
        times.process_end = bench::thread_seconds(CLOCK_PROCESS_CPUTIME_ID);
        times.end = Clock::now();
        report(result);
    }
    runtime::set_process_exit_hook(on_exit);
    if (how == "window") {
        with_window = true;
        pthread_getcpuclockid(pthread_self(), &window_clock);
        program::translated_main(1, argv, timed_routine);
    }
    process::start_headless(1, argv, timed_routine);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
