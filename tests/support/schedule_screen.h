// What student-schedule shows for the student number 12345, row by row, shared by the
// headless integration tests and the end-to-end tests.
#pragma once

#include <string>

namespace schedule_screen {

inline constexpr const char* Prompt = "Your student number after M? ";
inline constexpr const char* EndPrompt = "Press any key to continue";

// A screen row of 80 characters.
inline std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// A table row: the label from column 1, the value's text from column 15 (its leading space
// included) and the one space PRINT adds after a number.
inline std::string table_row(const std::string& label, const std::string& value) {
    std::string row = label;
    row.resize(14, ' ');
    return padded(row + " " + value + " ");
}

// The ten rows for 12345: label, then the SINGLE value as STR$ shows it.
inline constexpr const char* Table12345[10][2] = {
    {"10: 0", "689.2316"},  {"10: 10", "710.5572"}, {"10: 20", "727.4722"}, {"10: 30", "737.1769"},
    {"10: 40", "747.3384"}, {"10: 50", "767.1521"}, {"11: 0", "792.4408"},  {"11: 10", "825.5109"},
    {"11: 20", "830.1171"}, {"11: 30", "852.974"},
};

}  // namespace schedule_screen
