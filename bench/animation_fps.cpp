// An animation's frames per second: bench/basic/page_flip.bas translated by basc (a ball
// bouncing on SCREEN 7, drawn on page 1 and shown with PCOPY 1, 0, 50000 times) in the real
// window, against the same frames drawn by plain C++ into two byte buffers.
//   animation_fps basic   (needs a display) prints: flips per second of the program, frames
//                         the window showed per second while it ran, frame slots per second
//                         (the most frames frame production makes), and a checksum of page 0
//   animation_fps cpp     prints flips per second and the checksum, which must be the same
// bench/graphics-benchmarks runs both. Flips are timed by the drawing thread's processor
// time, from the routine's entry to the process exit its SYSTEM asks for.
#include <X11/Xlib.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "bench/part_times.h"
#include "bench/plain_drawing.h"
#include "display/frame_ring.h"
#include "process/startup.h"
#include "runtime/process_exit.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"

[[noreturn]] void bench_page_flip();

namespace {

using namespace plain_drawing;
constexpr int Flips = 50000;  // as many as page_flip.bas makes

void cpp_animation() {
    Buffer shown, drawn;
    int x = 40, y = 40, dx = 3, dy = 2;
    bench::PartTimes times;
    times.begin();
    for (int frame = 1; frame <= Flips; ++frame) {
        std::memset(drawn.pixels.data(), 0, size_t(Width) * 180);
        std::memset(drawn.pixels.data() + size_t(Width) * 180, 2, size_t(Width) * 20);
        circle(drawn, x, y, 12, 14);
        paint(drawn, x, y, 4, 14);
        shown.pixels = drawn.pixels;
        x += dx;
        if (x < 13 || x > 306) dx = -dx;
        y += dy;
        if (y < 13 || y > 166) dy = -dy;
    }
    times.finish();
    std::printf("%.1f %016llx\n", Flips / times.cpu(),
                static_cast<unsigned long long>(checksum(shown.pixels.data())));
}

// Set up by the program thread before the routine runs; read by the exit hook.
bench::PartTimes times;
int32_t first_tick = 0;
// Frames the window has taken (state shown) since the routine began: written by the
// watcher thread only, read by the exit hook.
std::atomic<int64_t> shown_frames{0};
std::atomic<bool> watching{true};

// Polls the ring every millisecond; frame production publishes at most one frame a slot of
// about 33 ms, so no frame the window takes goes unseen.
void watch_frames() {
    int64_t newest = display::frame_ring.last_frame_number;
    while (watching) {
        for (const display::SoftwareFrame& f : display::frame_ring.frames)
            if (f.state.load(std::memory_order_acquire) == display::FrameShown &&
                f.number > newest) {
                newest = f.number;
                shown_frames.fetch_add(1, std::memory_order_relaxed);
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

[[noreturn]] void timed_routine() {
    first_tick = runtime::run_state.frame_tick;
    std::thread(watch_frames).detach();
    times.begin();
    bench_page_flip();
}

void on_exit(int) {
    times.finish();
    const double wall = times.wall();
    watching = false;
    const int32_t slots = runtime::run_state.frame_tick - first_tick;
    const screen::ImageRecord* page0 = screen::display_image();
    std::printf("%.1f %.1f %.1f %016llx\n", Flips / times.cpu(), double(shown_frames) / wall,
                slots / wall, static_cast<unsigned long long>(checksum(page0->pixels)));
    std::fflush(stdout);
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "basic") != 0 && std::strcmp(argv[1], "cpp") != 0)) {
        std::fprintf(stderr, "usage: animation_fps basic|cpp\n");
        return 2;
    }
    if (std::strcmp(argv[1], "cpp") == 0) {
        cpp_animation();
        return 0;
    }
    XInitThreads();
    runtime::set_process_exit_hook(on_exit);
    char* program_argv[] = {argv[0], nullptr};
    process::run(1, program_argv, timed_routine);
}
