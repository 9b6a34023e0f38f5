// The constant tables of run-time errors: critical codes with their boxes, and the
// messages of the error dialog.
#include <cstdio>

#include "runtime/errors.h"

namespace runtime {

namespace {

// One dialog for the inclusive range of codes first to last. The rows are scanned in order and the
// first match wins, so ranges must not overlap.
struct CriticalRow {
    int32_t first, last;
    CriticalError box;
};

// Codes 502 to 518 share a text; their caption numbers the failed allocation (code - 500).
constexpr CriticalRow critical_rows[] = {
    {11, 11, {"Division by zero", "Critical Error"}},
    {256, 256, {"Out of stack space", "Critical Error"}},
    {257, 257, {"Out of memory", "Critical Error #1"}},
    {259, 259, {"Cannot find dynamic library file", "Critical Error"}},
    {260, 261, {"Sub/Function does not exist in dynamic library", "Critical Error"}},
    {262, 262, {"Function unavailable in VORLAN", "Critical Error"}},
    {263, 263, {"Paths/Filename illegal in VORLAN", "Critical Error"}},
    {270, 270, {"_GL command called outside of SUB _GL's scope", "Critical Error"}},
    {271, 271, {"END/SYSTEM called within SUB _GL's scope", "Critical Error"}},
    {502, 502, {"Out of memory", "Critical Error #2"}},
    {503, 503, {"Out of memory", "Critical Error #3"}},
    {504, 504, {"Out of memory", "Critical Error #4"}},
    {505, 505, {"Out of memory", "Critical Error #5"}},
    {506, 506, {"Out of memory", "Critical Error #6"}},
    {507, 507, {"Out of memory", "Critical Error #7"}},
    {508, 508, {"Out of memory", "Critical Error #8"}},
    {509, 509, {"Out of memory", "Critical Error #9"}},
    {510, 510, {"Out of memory", "Critical Error #10"}},
    {511, 511, {"Out of memory", "Critical Error #11"}},
    {512, 512, {"Out of memory", "Critical Error #12"}},
    {513, 513, {"Out of memory", "Critical Error #13"}},
    {514, 514, {"Out of memory", "Critical Error #14"}},
    {515, 515, {"Out of memory", "Critical Error #15"}},
    {516, 516, {"Out of memory", "Critical Error #16"}},
    {517, 517, {"Out of memory", "Critical Error #17"}},
    {518, 518, {"Out of memory", "Critical Error #18"}},
};

// One dialog message for exactly one error code.
struct MessageRow {
    int32_t code;
    const char* text;
};

// Codes missing here, such as 15 or 28, get "Unprintable error" from error_message. Code 11 has no
// row because critical_rows catches it in error_raise before any dialog is reached.
constexpr MessageRow dialog_messages[] = {
    {1, "NEXT without FOR"},
    {2, "Syntax error"},
    {3, "RETURN without GOSUB"},
    {4, "Out of DATA"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {8, "Label not defined"},
    {9, "Subscript out of range"},
    {10, "Duplicate definition"},
    {12, "Illegal in direct mode"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "String formula too complex"},
    {17, "Cannot continue"},
    {18, "Function not defined"},
    {19, "No RESUME"},
    {20, "RESUME without error"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {26, "FOR without NEXT"},
    {27, "Out of paper"},
    {29, "WHILE without WEND"},
    {30, "WEND without WHILE"},
    {33, "Duplicate label"},
    {35, "Subprogram not defined"},
    {37, "Argument-count mismatch"},
    {38, "Array not defined"},
    {40, "Variable required"},
    {50, "FIELD overflow"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {56, "FIELD statement active"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {69, "Communication-buffer overflow"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {73, "Feature unavailable"},
    {74, "Rename across disks"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {258, "Invalid handle"},
    {300, "Memory region out of range"},
    {301, "Invalid size"},
    {302, "Source memory region out of range"},
    {303, "Destination memory region out of range"},
    {304, "Source and destination memory regions out of range"},
    {305, "Source memory has been freed"},
    {306, "Destination memory has been freed"},
    {307, "Memory already freed"},
    {308, "Memory has been freed"},
    {309, "Memory not initialized"},
    {310, "Source memory not initialized"},
    {311, "Destination memory not initialized"},
    {312, "Source and destination memory not initialized"},
    {313, "Source and destination memory have been freed"},
};

}  // namespace

// Codes 300 to 313 get a "Critical Error #" caption and no "Continue?" question. handle_error
// shows them with a plain OK box and then ends the process.
bool error_ends_program_in_dialog(int32_t code) {
    return code >= 300 && code <= 313;
}

// A linear scan that returns the first row whose range holds the code. For example, 261 falls in
// the 260–261 row and gets the dynamic-library text. A code with no row, such as 258, returns
// nullptr, so the error goes on to the Continue dialog instead.
const CriticalError* critical_error(int32_t code) {
    for (const CriticalRow& row : critical_rows)
        if (code >= row.first && code <= row.last) return &row.box;
    return nullptr;
}

// The match must be exact. Any code without a row, negative codes included, gets the generic text.
const char* error_message(int32_t code) {
    for (const MessageRow& row : dialog_messages)
        if (row.code == code) return row.text;
    return "Unprintable error";
}

std::string error_dialog_text(int32_t code, int32_t line) {
    // Sixteen bytes hold the ten digits of any unsigned 32-bit number, the newline and the
    // terminator.
    char number[16];
    std::snprintf(number, sizeof number, "%u\n", unsigned(line));
    std::string text = "Line:";
    text += number;
    text += error_message(code);
    if (!error_ends_program_in_dialog(code)) text += "\nContinue?";
    return text;
}

// For code 53 the caption is "Unhandled Error #53", and for 305 it is "Critical Error #305".
std::string error_dialog_caption(int32_t code) {
    char number[16];
    std::snprintf(number, sizeof number, "%u", unsigned(code));
    return std::string(error_ends_program_in_dialog(code) ? "Critical Error #"
                                                          : "Unhandled Error #") +
           number;
}

}  // namespace runtime
