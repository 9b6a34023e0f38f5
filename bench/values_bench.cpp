// Benchmarks of the values subsystem: number-to-text (production, reference, plain
// snprintf "%g") and the string work of one PRINT item against std::string.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/low_memory.h"
#include "values/number_text.h"
#include "values/number_text_reference.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace {

// Values like the ones a program prints: whole numbers, values with a few decimals, and
// a share of arbitrary magnitudes.
template <typename T>
std::vector<T> sample_values() {
    // The fixed seed gives every benchmark and every run the same 4096 values, so the formatters
    // and the string variants are timed on identical input.
    std::mt19937_64 rng(42);
    std::vector<T> values(4096);
    for (size_t i = 0; i < values.size(); ++i) {
        // Each group of four consecutive indices holds one value of each kind, so every kind makes
        // up a quarter of the sample.
        switch (i % 4) {
            case 0:
                values[i] = T(rng() % 1000);
                break;
            case 1:
                // Up to five decimals below 1000, e.g. a draw of 12345678 gives 123.45678.
                values[i] = T(double(rng() % 100000000) / 100000.0);
                break;
            case 2:
                // Division by 7 mostly gives repeating fractions that use the type's full
                // precision.
                values[i] = T(double(rng() % 1000000) / 7.0);
                break;
            default:
                // The mantissa 1 to 1000000 is scaled by 2^-60 to 2^59, spanning roughly 1e-18 to
                // 6e23.
                values[i] = T(std::ldexp(double(rng() % 1000000 + 1), int(rng() % 120) - 60));
                break;
        }
    }
    return values;
}

// The formatter is a template argument rather than a runtime pointer, so each instantiation calls
// it directly; it must take the value and a buffer of NumberTextMax chars and return the length.
template <typename T, size_t (*format)(T, char*)>
void number_text(benchmark::State& state) {
    const std::vector<T> values = sample_values<T>();
    char out[values::NumberTextMax];
    size_t i = 0;
    for (auto _ : state) {
        // The mask cycles i through 0 to 4095, which matches the sample size of 4096 only because
        // it is a power of two.
        benchmark::DoNotOptimize(format(values[i++ & 4095], out));
        // Makes the formatter's writes to out count as observed, so they cannot be dropped.
        benchmark::ClobberMemory();
    }
}

template <typename T>
size_t plain_snprintf(T x, char* out) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%g", double(x));
    // A fixed NumberTextMax bytes are copied whatever the text length, so out is filled the way
    // the other formatters fill it; the returned count is snprintf's.
    std::memcpy(out, text, values::NumberTextMax);
    return size_t(n);
}

BENCHMARK(number_text<float, values::format_single>)->Name("single/production");
BENCHMARK(number_text<float, values::format_single_reference>)->Name("single/reference");
BENCHMARK(number_text<float, plain_snprintf<float>>)->Name("single/snprintf_g");
BENCHMARK(number_text<double, values::format_double>)->Name("double/production");
BENCHMARK(number_text<double, values::format_double_reference>)->Name("double/reference");
BENCHMARK(number_text<double, plain_snprintf<double>>)->Name("double/snprintf_g");

// One PRINT item, as the translated program does it: a literal label, the number's text
// joined with a space, assigned to a fresh permanent string, printed (not here), freed,
// and the statement's temporaries released.
void print_item_store(benchmark::State& state) {
    // The low-memory state and the string store are reset before each benchmark run, so it starts
    // from the same empty store.
    runtime::low_memory_clear();
    values::string_store_reset();
    values::string_segment_init();
    const std::vector<float> numbers = sample_values<float>();
    // The mark is taken after setup; releasing back to it in each iteration drops that iteration's
    // temporaries, so the store does not grow across iterations.
    const int32_t mark = values::temp_count();
    size_t i = 0;
    for (auto _ : state) {
        values::BasicString* label = values::string_from_literal("10:", 3);
        values::BasicString* item = values::string_new(0, 0);
        values::string_assign(
            item, values::string_concat(values::number_to_text_single(numbers[i++ & 4095]),
                                        values::string_from_literal(" ", 1)));
        benchmark::DoNotOptimize(label->text);
        benchmark::DoNotOptimize(item->text);
        // The item is freed explicitly, since it is the permanent string and is not among the
        // released temporaries.
        values::string_free(item);
        values::string_release_temps(mark, 0);
    }
}
BENCHMARK(print_item_store)->Name("print_item/string_store");

void print_item_std_string(benchmark::State& state) {
    const std::vector<float> numbers = sample_values<float>();
    size_t i = 0;
    for (auto _ : state) {
        std::string label("10:", 3);
        char text[values::NumberTextMax];
        // The string is built from the buffer and the length format_single returns.
        std::string number(text, values::format_single(numbers[i++ & 4095], text));
        std::string item;
        item = number + std::string(" ", 1);
        benchmark::DoNotOptimize(label.data());
        benchmark::DoNotOptimize(item.data());
    }
}
BENCHMARK(print_item_std_string)->Name("print_item/std_string");

// The same item with the number's text already made, so only the string work is timed.
struct NumberTexts {
    std::vector<std::string> texts;
    // The texts are made once per benchmark run, outside the timed loop.
    NumberTexts() {
        char text[values::NumberTextMax];
        for (float x : sample_values<float>())
            texts.emplace_back(text, values::format_single(x, text));
    }
};

void print_item_strings_store(benchmark::State& state) {
    runtime::low_memory_clear();
    values::string_store_reset();
    values::string_segment_init();
    const NumberTexts numbers;
    const int32_t mark = values::temp_count();
    size_t i = 0;
    for (auto _ : state) {
        values::BasicString* label = values::string_from_literal("10:", 3);
        values::BasicString* item = values::string_new(0, 0);
        const std::string& text = numbers.texts[i++ & 4095];
        // A string of the text's length is filled by copying, standing in for
        // number_to_text_single's result without the formatting cost.
        values::BasicString* number = values::string_new(int32_t(text.size()), 1);
        std::memcpy(number->text, text.data(), text.size());
        values::string_assign(item,
                              values::string_concat(number, values::string_from_literal(" ", 1)));
        benchmark::DoNotOptimize(label->text);
        benchmark::DoNotOptimize(item->text);
        values::string_free(item);
        values::string_release_temps(mark, 0);
    }
}
BENCHMARK(print_item_strings_store)->Name("print_item_strings/string_store");

void print_item_strings_std_string(benchmark::State& state) {
    const NumberTexts numbers;
    size_t i = 0;
    for (auto _ : state) {
        std::string label("10:", 3);
        const std::string& text = numbers.texts[i++ & 4095];
        std::string number(text.data(), text.size());
        std::string item;
        item = number + std::string(" ", 1);
        benchmark::DoNotOptimize(label.data());
        benchmark::DoNotOptimize(item.data());
    }
}
BENCHMARK(print_item_strings_std_string)->Name("print_item_strings/std_string");

}  // namespace

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
