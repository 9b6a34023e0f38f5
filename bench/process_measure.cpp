// Whole-process measurements of student-schedule under a private Xvfb, beside a minimal
// freeglut program measured in the same run:
//   - processor time used while the program waits at the INPUT prompt and at the END prompt;
//   - peak resident memory at the prompt;
//   - the time from Return to the last table row being visible in the window, and from the
//     final key to the process exit (medians over several runs);
//   - PRINT throughput of the print_throughput routine in a shown window.
// Usage: process-measure [runs]   (paths of the programs are compiled in)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/e2e.h"
#include "harness/screen_text.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;
using Seconds = std::chrono::duration<double>;

// User plus system processor time of a process so far, in seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = content.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(content.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Peak resident set size in MiB (VmHWM).
double peak_rss_mib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Share of one core used over `period`.
double cpu_share(pid_t pid, std::chrono::seconds period) {
    const double before = cpu_seconds(pid);
    std::this_thread::sleep_for(period);
    return (cpu_seconds(pid) - before) / double(period.count()) * 100.0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool row_starts(const ScreenRead& read, int row, const std::string& text) {
    return read.rows[size_t(row)].compare(0, text.size(), text) == 0;
}

// Reads the screen as fast as it can until `row` begins with `text`.
bool wait_row(const XServer& x, WindowId window, int row, const std::string& text) {
    std::string error;
    return poll_until(
        Deadline(20s),
        [&] {
            std::optional<ScreenRead> read = read_screen(x, window, error);
            return read && row_starts(*read, row, text);
        },
        0ms);
}

struct ScheduleRun {
    double input_cpu = 0, end_cpu = 0, rss_mib = 0;
    double return_to_table_ms = 0, key_to_exit_ms = 0;
    bool ok = false;
};

ScheduleRun run_schedule() {
    ScheduleRun result;
    XServer x;
    Process program({STUDENT_SCHEDULE}, x.display());
    std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    if (!window || !move_window(x, *window, 0, 0, 10s)) return result;
    if (!wait_row(x, *window, 0, "Your student number after M? ")) return result;
    result.input_cpu = cpu_share(program.pid(), 10s);

    if (!type_text(x, *window, "12345")) return result;
    // Timed from the moment xdotool has handed the key to the X server, so the figure is
    // the program's answer time, not xdotool's start-up and focus handling.
    if (!press_keys(x, *window, {"Return"})) return result;
    auto start = std::chrono::steady_clock::now();
    if (!wait_row(x, *window, 10, "11: 30")) return result;
    result.return_to_table_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!wait_row(x, *window, 24, "Press any key to continue")) return result;

    result.end_cpu = cpu_share(program.pid(), 10s);
    result.rss_mib = peak_rss_mib(program.pid());

    if (!press_keys(x, *window, {"space"})) return result;
    start = std::chrono::steady_clock::now();
    const std::optional<int> code = program.wait_exit(10s);
    result.key_to_exit_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    result.ok = code == 0;
    return result;
}

double minimal_window_rss_mib() {
    XServer x;
    Process minimal({MINIMAL_WINDOW}, x.display());
    if (!find_window(x, ".", 30s)) return 0;
    std::this_thread::sleep_for(1s);  // let it present its texture
    return peak_rss_mib(minimal.pid());
}

double print_lines_per_second() {
    XServer x;
    Process program({PRINT_THROUGHPUT}, x.display());
    if (!program.wait_exit(120s)) return 0;
    std::istringstream out(program.stdout_text());
    std::string word;
    double lines_per_second = 0;
    while (out >> word)
        if (word == "lines_per_second") out >> lines_per_second;
    return lines_per_second;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Processor time is measured in every run: on a shared or virtual machine one 10 s
    // window can catch a noisy moment, so the median and the range are reported.
    std::vector<double> to_table, to_exit, input_cpu, end_cpu;
    ScheduleRun first;
    for (int i = 0; i < runs; ++i) {
        ScheduleRun run = run_schedule();
        if (!run.ok) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        if (i == 0) first = run;
        to_table.push_back(run.return_to_table_ms);
        to_exit.push_back(run.key_to_exit_ms);
        input_cpu.push_back(run.input_cpu);
        end_cpu.push_back(run.end_cpu);
    }
    const double minimal_rss = minimal_window_rss_mib();
    std::vector<double> throughput;
    for (int i = 0; i < 3; ++i) throughput.push_back(print_lines_per_second());

    const auto [input_low, input_high] = std::minmax_element(input_cpu.begin(), input_cpu.end());
    const auto [end_low, end_high] = std::minmax_element(end_cpu.begin(), end_cpu.end());
    std::printf(
        "processor time at the INPUT prompt (10 s)   %6.2f %% of one core, median of %d "
        "(%.2f to %.2f)\n",
        median(input_cpu), runs, *input_low, *input_high);
    std::printf(
        "processor time at the END prompt (10 s)     %6.2f %% of one core, median of %d "
        "(%.2f to %.2f)\n",
        median(end_cpu), runs, *end_low, *end_high);
    std::printf(
        "peak resident memory at the prompt          %6.1f MiB (minimal freeglut program "
        "%.1f MiB, difference %.1f MiB)\n",
        first.rss_mib, minimal_rss, first.rss_mib - minimal_rss);
    std::printf("Return to last table row visible, median    %6.1f ms over %d runs\n",
                median(to_table), runs);
    std::printf("final key to process exit, median           %6.1f ms over %d runs\n",
                median(to_exit), runs);
    std::printf("PRINT I, I * 1.5 throughput, median         %8.0f lines per second\n",
                median(throughput));
    return 0;
}
