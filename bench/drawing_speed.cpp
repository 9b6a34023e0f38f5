// Drawing throughput: bench/basic/drawing.bas translated by basc (PSET, LINE, CIRCLE,
// PAINT or PUT many times over on the 320 x 200 screen of 256 colours) against the same pixels
// written by plain C++ loops into a 320 x 200 byte buffer. One part runs per process:
//   drawing_speed pset|line|circle|paint|put basic|cpp, or drawing_speed pset-calls cpp
// prints the processor time of the thread that drew, its wall time, in seconds, and a
// checksum of the finished picture, which must be the same for both; bench/graphics-benchmarks
// runs it. The BASIC part is timed from the routine's entry to the process exit its SYSTEM
// asks for, so the run time's start-up is left out.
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
#include <utility>
#include <vector>

#include "bench/part_times.h"
#include "bench/plain_drawing.h"
#include "process/startup.h"
#include "runtime/low_memory.h"
#include "runtime/process_exit.h"

[[noreturn]] void bench_drawing();

namespace {

using namespace plain_drawing;

// Where the 256-colour screen keeps its pixels in the PC's memory.
constexpr size_t Mode13Memory = 0xA0000;

// The compiler turns a loop of inline stores into vector code that writes many pixels an
// instruction; a putpixel function it may not inline is the per-pixel cost of a library.
[[gnu::noinline]] void put_called(Buffer& b, int x, int y, uint8_t c) {
    b.put(x, y, c);
}

void cpp_part(const std::string& part, Buffer& b) {
    if (part == "pset" || part == "pset-calls") {
        auto passes = [&b](auto put) {
            for (int pass = 1; pass <= 100; ++pass)
                for (int y = 0; y < Height; ++y)
                    for (int x = 0; x < Width; ++x) put(b, x, y, uint8_t((x + y + pass) & 255));
        };
        if (part == "pset")
            passes([](Buffer& b, int x, int y, uint8_t c) { b.put(x, y, c); });
        else
            passes(put_called);
    } else if (part == "line") {
        for (int pass = 1; pass <= 200; ++pass)
            for (int i = 0; i < Height; ++i) line(b, 0, i, 319, 199 - i, uint8_t((i + pass) & 255));
    } else if (part == "circle") {
        for (int pass = 1; pass <= 500; ++pass)
            for (int r = 1; r <= 99; ++r) circle(b, 160, 100, r, uint8_t((r + pass) & 255));
    } else if (part == "paint") {
        for (int x = 0; x < Width; ++x) b.put(x, 0, 255), b.put(x, Height - 1, 255);
        for (int y = 0; y < Height; ++y) b.put(0, y, 255), b.put(Width - 1, y, 255);
        for (int y = 50; y <= 90; ++y)
            for (int x = 100; x <= 140; ++x) b.put(x, y, 255);
        circle(b, 220, 120, 40, 255);
        line(b, 60, 100, 60, 199, 255);
        line(b, 60, 100, 300, 100, 255);
        for (int pass = 1; pass <= 400; ++pass) paint(b, 10, 10, uint8_t(1 + (pass & 1)), 255);
    } else if (part == "put") {
        circle(b, 8, 8, 7, 14);
        paint(b, 8, 8, 4, 14);
        uint8_t sprite[16][16];
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) sprite[y][x] = b.at(x, y);
        for (int pass = 1; pass <= 200; ++pass)
            for (int top = 0; top <= 176; top += 16)
                for (int left = 0; left <= 304; left += 16)
                    for (int y = 0; y < 16; ++y)
                        for (int x = 0; x < 16; ++x)
                            b.pixels[size_t(top + y) * Width + left + x] ^= sprite[y][x];
    }
}

bench::PartTimes times;
// Written by the program thread's exit hook; read by main once `ended` is set.
std::atomic<bool> ended{false};
uint64_t basic_sum = 0;

[[noreturn]] void timed_routine() {
    times.begin();
    bench_drawing();
}

void on_exit(int) {
    times.finish();
    basic_sum = checksum(runtime::low_memory() + Mode13Memory);
    ended = true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: drawing_speed pset|line|circle|paint|put basic|cpp\n");
        return 2;
    }
    const std::string part = argv[1];
    uint64_t sum = 0;
    if (std::strcmp(argv[2], "basic") != 0) {
        Buffer b;
        times.begin();
        cpp_part(part, b);
        times.finish();
        sum = checksum(b.pixels.data());
    } else {
        runtime::set_process_exit_hook(on_exit);
        // The part's name is the program's COMMAND$.
        char* program_argv[] = {argv[0], argv[1], nullptr};
        process::start_headless(2, program_argv, timed_routine);
        while (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sum = basic_sum;
    }
    std::printf("%.4f %.4f %016llx\n", times.cpu(), times.wall(),
                static_cast<unsigned long long>(sum));
    std::fflush(stdout);
    // The run time's threads still run: no static destructors under them.
    _exit(0);
}
