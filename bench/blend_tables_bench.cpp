// Building the alpha blending tables (done once, when blending first asks for them),
// against the direct single-precision evaluation with a rounding call per entry.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "screen/blend_tables.h"

namespace {

void BM_BlendTablesBuild(benchmark::State& state) {
    for (auto _ : state) {
        screen::blend_tables_reset();
        screen::blend_tables_build();
        benchmark::DoNotOptimize(screen::blend_table());
    }
}
BENCHMARK(BM_BlendTablesBuild)->Unit(benchmark::kMillisecond);

// Baseline: x = a / 255 in single precision, x n + (1 - x) o, nearbyint per entry.
void BM_BlendTablesFloatBaseline(benchmark::State& state) {
    std::unique_ptr<uint8_t[]> blend(new uint8_t[screen::BlendTableBytes]);
    std::unique_ptr<uint8_t[]> alpha(new uint8_t[screen::AlphaTableBytes]);
    for (auto _ : state) {
        for (int a = 0; a < 256; ++a) {
            const float x = float(a) / 255.0f;
            for (int n = 0; n < 256; ++n) {
                for (int o = 0; o < 256; ++o) {
                    blend[a * 65536 + n * 256 + o] =
                        uint8_t(std::nearbyint(x * float(n) + (1.0f - x) * float(o)));
                }
            }
            for (int b = 0; b < 256; ++b) {
                alpha[a * 256 + b] = uint8_t(
                    std::nearbyint((1.0f - (1.0f - x) * (1.0f - float(b) / 255.0f)) * 255.0f));
            }
        }
        benchmark::DoNotOptimize(blend.get());
        benchmark::DoNotOptimize(alpha.get());
    }
}
BENCHMARK(BM_BlendTablesFloatBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
