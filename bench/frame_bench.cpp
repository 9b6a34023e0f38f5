// frame_produce on the run-time tables (no threads) against a plain copy of one 640 x 400
// frame (1 MB) measured in the same run: a pass with nothing changed, a one-cell change, a
// full redraw.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "display/frame_production.h"
#include "display/frame_ring.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "screen/display_sync.h"
#include "screen/image_store.h"
#include "screen/screen_startup.h"

namespace {

void start() {
    runtime::run_state_reset();
    runtime::low_memory_clear();
    screen::screen_tables_reset();
    screen::startup_fonts_and_images();
    screen::startup_palettes_and_glyphs();
    screen::startup_first_screen();
    display::frame_ring_reset();
    display::frame_production_reset();
    screen::display_sync_reset();
    display::frame_produce();
}

// The window's part: show the newest frame, freeing older ones.
void show() {
    display::frame_pick(display::frame_ring);
}

void put_cell(int column, int row, uint16_t value) {
    uint8_t* cells = screen::display_image()->pixels;
    runtime::shared_store(reinterpret_cast<uint16_t*>(cells + (row * 80 + column) * 2), value);
}

void BM_PlainFrameCopy(benchmark::State& state) {
    std::vector<uint32_t> from(640 * 400, 0xFF123456u), to(640 * 400);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainFrameCopy);

void BM_FrameProduceUnchanged(benchmark::State& state) {
    start();
    show();
    for (auto _ : state) display::frame_produce();
}
BENCHMARK(BM_FrameProduceUnchanged);

void BM_FrameProduceOneCell(benchmark::State& state) {
    start();
    show();
    uint16_t c = 0;
    for (auto _ : state) {
        put_cell(40, 12, uint16_t(0x0700 | ('A' + (c++ & 15))));
        display::frame_produce();
        show();
    }
}
BENCHMARK(BM_FrameProduceOneCell);

void BM_FrameProduceFullRedraw(benchmark::State& state) {
    start();
    show();
    for (auto _ : state) {
        screen::display_sync.frame_compare_valid.store(0);
        display::frame_produce();
        show();
    }
}
BENCHMARK(BM_FrameProduceFullRedraw);

}  // namespace

BENCHMARK_MAIN();
