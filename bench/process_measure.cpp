// Whole-process measurements of student-schedule under a private Xvfb, beside a minimal
// freeglut program measured in the same run:
//   - processor time used while the program waits at the INPUT prompt and at the END prompt,
//     and its wake-ups there (voluntary context switches of all its threads);
//   - peak resident memory at the prompt;
//   - the time from Return to the last table row being visible in the window, and from the
//     final key to the process exit (medians over several runs);
//   - PRINT throughput of the print_throughput routine in a shown window.
// Usage: process-measure [runs [baseline]]   (paths of the programs are compiled in). With a
// baseline (another build of student-schedule, e.g. of the commit before a change) each run
// measures that one's prompts too, alternating with ours, so both see the same machine load.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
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

// Voluntary context switches of each thread so far, by thread id: each is a wake-up after
// the thread blocked (a sleep, a wait for an event, a lock), which is what a waiting program
// should have few of.
std::map<int, long> voluntary_switches(pid_t pid) {
    std::map<int, long> counts;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return counts;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                counts[std::atoi(entry->d_name)] = std::stol(line.substr(24));
    }
    closedir(dir);
    return counts;
}

// What a waiting process costs over one period: processor time as a share of one core, and
// wake-ups per second in all and per thread (in thread-id order: the window thread first,
// then the program, timer and housekeeping threads as start-up starts them).
struct WaitCost {
    double cpu_percent = 0;
    double wakeups_per_second = 0;
    std::vector<double> thread_wakeups_per_second;
};

WaitCost wait_cost(pid_t pid, std::chrono::seconds period) {
    const double cpu_before = cpu_seconds(pid);
    const std::map<int, long> before = voluntary_switches(pid);
    std::this_thread::sleep_for(period);
    const std::map<int, long> after = voluntary_switches(pid);
    WaitCost cost;
    cost.cpu_percent = (cpu_seconds(pid) - cpu_before) / double(period.count()) * 100.0;
    for (const auto& [tid, count] : after) {
        const auto then = before.find(tid);
        const double rate =
            double(count - (then == before.end() ? 0 : then->second)) / double(period.count());
        cost.thread_wakeups_per_second.push_back(rate);
        cost.wakeups_per_second += rate;
    }
    return cost;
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
    WaitCost input, end;
    double rss_mib = 0;
    double return_to_table_ms = 0, key_to_exit_ms = 0;
    bool ok = false;
};

ScheduleRun run_schedule(const std::string& path) {
    ScheduleRun result;
    XServer x;
    Process program({path}, x.display());
    std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    if (!window || !move_window(x, *window, 0, 0, 10s)) return result;
    if (!wait_row(x, *window, 0, "Your student number after M? ")) return result;
    result.input = wait_cost(program.pid(), 10s);

    if (!type_text(x, *window, "12345")) return result;
    // Timed from the moment xdotool has handed the key to the X server, so the figure is
    // the program's answer time, not xdotool's start-up and focus handling.
    if (!press_keys(x, *window, {"Return"})) return result;
    auto start = std::chrono::steady_clock::now();
    if (!wait_row(x, *window, 10, "11: 30")) return result;
    result.return_to_table_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!wait_row(x, *window, 24, "Press any key to continue")) return result;

    result.end = wait_cost(program.pid(), 10s);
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

// The figures of a series of runs at the prompts (processor time and wake-ups) and the
// answer times, for medians and ranges.
struct PromptSeries {
    std::vector<double> input_cpu, end_cpu, input_wakeups, end_wakeups, to_table, to_exit;
    std::vector<ScheduleRun> runs;
    void add(const ScheduleRun& run) {
        to_table.push_back(run.return_to_table_ms);
        to_exit.push_back(run.key_to_exit_ms);
        input_cpu.push_back(run.input.cpu_percent);
        end_cpu.push_back(run.end.cpu_percent);
        input_wakeups.push_back(run.input.wakeups_per_second);
        end_wakeups.push_back(run.end.wakeups_per_second);
        runs.push_back(run);
    }
};

void print_figure(const char* what, const std::vector<double>& values, const char* unit,
                  const char* label) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("%-44s%6.2f %s, median of %zu (%.2f to %.2f)%s\n", what, median(values), unit,
                values.size(), *low, *high, label);
}

void print_prompts(const PromptSeries& s, const char* label) {
    print_figure("processor time at the INPUT prompt (10 s)", s.input_cpu, "% of one core", label);
    print_figure("processor time at the END prompt (10 s)", s.end_cpu, "% of one core", label);
    print_figure("wake-ups at the INPUT prompt (10 s)", s.input_wakeups, "per second", label);
    print_figure("wake-ups at the END prompt (10 s)", s.end_wakeups, "per second", label);
    for (size_t i = 0; i < s.runs.size(); ++i) {
        std::printf("  run %zu wake-ups per second by thread, INPUT:", i + 1);
        for (double rate : s.runs[i].input.thread_wakeups_per_second) std::printf(" %.1f", rate);
        std::printf("; END:");
        for (double rate : s.runs[i].end.thread_wakeups_per_second) std::printf(" %.1f", rate);
        std::printf("%s\n", label);
    }
    print_figure("Return to last table row visible", s.to_table, "ms", label);
    print_figure("final key to process exit", s.to_exit, "ms", label);
}

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string baseline = argc > 2 ? argv[2] : "";
    // Processor time is measured in every run: on a shared or virtual machine one 10 s
    // window can catch a noisy moment, so the median and the range are reported.
    PromptSeries ours, theirs;
    ScheduleRun first;
    for (int i = 0; i < runs; ++i) {
        if (!baseline.empty()) {
            const ScheduleRun before = run_schedule(baseline);
            if (!before.ok) {
                std::fprintf(stderr, "baseline run %d failed\n", i + 1);
                return 1;
            }
            theirs.add(before);
        }
        ScheduleRun run = run_schedule(STUDENT_SCHEDULE);
        if (!run.ok) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        if (i == 0) first = run;
        ours.add(run);
    }
    const double minimal_rss = minimal_window_rss_mib();
    std::vector<double> throughput;
    for (int i = 0; i < 3; ++i) throughput.push_back(print_lines_per_second());

    print_prompts(ours, "");
    if (!baseline.empty()) print_prompts(theirs, "  [baseline]");
    std::printf(
        "peak resident memory at the prompt          %6.1f MiB (minimal freeglut program "
        "%.1f MiB, difference %.1f MiB)\n",
        first.rss_mib, minimal_rss, first.rss_mib - minimal_rss);
    std::printf("PRINT I, I * 1.5 throughput, median         %8.0f lines per second\n",
                median(throughput));
    return 0;
}
