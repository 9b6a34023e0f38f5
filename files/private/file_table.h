// The file table: one slot per file number, what each open file is, and the helpers the
// statements share (finding a slot, errors from errno, writing out, reading bytes).
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/print_file.h"
#include "values/basic_string.h"

namespace files {

enum class Device : uint8_t {
    None,      // a file of the file system
    Screen,    // SCRN: and CONS: (output to the screen)
    Keyboard,  // KYBD: (and CONS: for input)
    Printer,   // LPT1: through the file named by BASIC_LPT1
};

// A FIELD variable: its part of the record buffer.
struct FieldBinding {
    values::BasicString* variable;
    int32_t offset;
    int32_t width;
};

struct FileSlot {
    bool open = false;
    int32_t mode = 0;  // OpenMode
    Device device = Device::None;
    int fd = -1;
    std::string name;
    dev_t file_device = 0;  // identity of the file, to refuse a second OPEN for writing
    ino_t file_inode = 0;
    int32_t record_length = 128;
    // Sequential input: bytes read ahead from the file and the next one to hand out.
    std::vector<uint8_t> read_ahead;
    size_t read_at = 0;
    // Byte offset of the next byte read or written (0-based), for every mode.
    int64_t position = 0;
    // RANDOM: the last record read or written; BINARY and RANDOM: whether the last GET
    // read past the end.
    int64_t last_record = 0;
    bool past_end = false;
    // Bytes of the running statement, written out at its end.
    std::string pending;
    // The column and width PRINT lays items out by.
    console::PrintFile print{};
    std::vector<uint8_t> record;  // RANDOM: the record buffer
    std::vector<FieldBinding> fields;
};

// The BASIC errors of files, by the numbers the era gave them.
enum FileError : int32_t {
    IllegalFunctionCall = 5,
    FieldOverflow = 50,
    BadFileNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIoError = 57,
    FileAlreadyExists = 58,
    BadRecordLength = 59,
    DiskFull = 61,
    InputPastEnd = 62,
    BadRecordNumber = 63,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

// File numbers 1 to 255; slot 0 is the printer of LPRINT.
inline constexpr int32_t MaxFileNumber = 255;

struct FileTable {
    std::array<FileSlot, MaxFileNumber + 1> slots;
    FileSlot* printing = nullptr;   // the slot of the running PRINT # or WRITE #
    FileSlot* inputting = nullptr;  // the slot of the running INPUT #
    FileSlot* fielding = nullptr;   // the slot of the running FIELD and its next offset
    int32_t field_offset = 0;
    bool write_first = true;  // no comma before WRITE's first item
};

// Program thread only.
extern FileTable file_table;

bool error_pending();

// The open slot of `number`, or null after raising 52 (bad or unused number).
FileSlot* open_slot(int32_t number);
// The slot, or null after raising 54 when its mode is not one of `modes` (a bit set of
// 1 << OpenMode).
FileSlot* slot_in_mode(int32_t number, uint32_t modes);

inline constexpr uint32_t bit(int32_t mode) {
    return 1u << mode;
}

// The BASIC error of a failed system call on `path` (errno given).
int32_t error_from_errno(int error_number, const std::string& path);
// Raises it; returns false so callers can `return fail_errno(...)`.
bool fail_errno(int error_number, const std::string& path);

// The program's name as a file system path: `\` becomes `/`. Raises 64 (empty) and returns
// false.
bool path_of(const values::BasicString* name, std::string& path);
std::string text_of(const values::BasicString* s);

// Writes the slot's pending bytes; false after raising the write's error.
bool write_pending(FileSlot& slot);
// Writes bytes at a byte offset (RANDOM and BINARY).
bool write_at(FileSlot& slot, int64_t offset, const uint8_t* bytes, size_t length);
// Reads up to `length` bytes at a byte offset; the count read, -1 after raising an error.
int64_t read_at(FileSlot& slot, int64_t offset, uint8_t* bytes, size_t length);

// Sequential input: the next byte without taking it, and taking it; -1 at the end of the
// file (a Ctrl+Z that is the file's last byte is its end too).
int next_byte(FileSlot& slot);
void take_byte(FileSlot& slot);
bool at_end(FileSlot& slot);

// A new temporary string holding `text`.
values::BasicString* temporary_string(const std::string& text);
// Stores `text` into a string variable.
void store_text(values::BasicString* target, const std::string& text);

void close_slot(FileSlot& slot);

}  // namespace files
