// What start-up learns about the process: its command line, its folder and the day clock.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace runtime {

// The arguments after the program name joined by single spaces (COMMAND$).
std::string command_line_join(int argc, char** argv);

// COMMAND$ as built at start-up.
const std::string& command_line();
void set_command_line(std::string text);

// The folder part of an executable's path: scanning back from the end, the first '\' or '/'
// cuts the text there (the separator goes), the first ':' cuts just after it (it stays).
// A path with neither gives the empty text.
std::string exe_folder_from_path(const std::string& path);

// The folder of the running executable, kept for the rest of the run.
const std::string& exe_folder();
void set_exe_folder(std::string folder);

struct DayClock {
    int32_t tick_base_ms;     // low 32 bits of tick_clock_ms when the current wall-clock second began
    int32_t day_ms_at_start;  // that second as milliseconds since local midnight
};

// The day clock from one reading of the real-time clock (seconds and nanoseconds) taken
// together with tick_clock_ms. `local` converts seconds to local time; null means it failed.
using LocalTimeFn = bool (*)(time_t seconds, std::tm* out);
DayClock day_clock_from(time_t seconds, long nanoseconds, int64_t tick_ms, LocalTimeFn local);
// Reads the clocks now.
DayClock day_clock_now();

}  // namespace runtime
