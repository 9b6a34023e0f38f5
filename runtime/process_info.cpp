// Command line, executable folder and day clock of the running process.
#include "runtime/process_info.h"

#include "values/clock.h"

namespace runtime {

std::string command_line_join(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

std::string exe_folder_from_path(const std::string& path) {
    for (size_t i = path.size(); i-- > 0;) {
        if (path[i] == '\\' || path[i] == '/') return path.substr(0, i);
        if (path[i] == ':') return path.substr(0, i + 1);
    }
    return std::string();
}

namespace {
std::string exe_folder_text;
std::string command_line_text;
}  // namespace

const std::string& command_line() { return command_line_text; }
void set_command_line(std::string text) { command_line_text = std::move(text); }

const std::string& exe_folder() { return exe_folder_text; }
void set_exe_folder(std::string folder) { exe_folder_text = std::move(folder); }

DayClock day_clock_from(time_t seconds, long nanoseconds, int64_t tick_ms, LocalTimeFn local) {
    // The tick count at which the current wall-clock second began: TIMER and the BIOS tick
    // count then read the same as if start-up had waited for the next second to begin.
    DayClock clock;
    clock.tick_base_ms = int32_t(uint32_t(tick_ms - nanoseconds / 1000000));
    std::tm parts{};
    if (local && local(seconds, &parts))
        clock.day_ms_at_start = (parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec) * 1000;
    else
        clock.day_ms_at_start = 0;
    return clock;
}

DayClock day_clock_now() {
    timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return {int32_t(values::tick_clock_ms()), 0};
    const int64_t tick = values::tick_clock_ms();
    return day_clock_from(now.tv_sec, now.tv_nsec, tick, [](time_t s, std::tm* out) {
        return localtime_r(&s, out) != nullptr;
    });
}

}  // namespace runtime
