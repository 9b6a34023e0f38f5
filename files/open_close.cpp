// OPEN, CLOSE, RESET and FREEFILE, and the devices a name may stand for.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/files.h"
#include "files/private/file_table.h"
#include "runtime/errors.h"

namespace files {

namespace {

// Applied when OPEN gives no LEN; LEN must lie between 1 and MaxRecordLength.
constexpr int32_t DefaultRecordLength = 128;
constexpr int32_t MaxRecordLength = 32767;

struct DeviceName {
    const char* name;
    Device device;
};

// Matched case-insensitively against the whole name: "scrn:" matches, "SCRN" does not.
constexpr DeviceName device_names[] = {
    {"SCRN:", Device::Screen},
    {"CONS:", Device::Screen},
    {"KYBD:", Device::Keyboard},
    {"LPT1:", Device::Printer},
};

Device device_of(const std::string& path) {
    for (const DeviceName& d : device_names)
        if (strcasecmp(path.c_str(), d.name) == 0) return d.device;
    return Device::None;
}

// The open flags of a mode; RANDOM and BINARY honour ACCESS.
int open_flags(int32_t mode, int32_t access) {
    switch (mode) {
        case ModeInput:
            return O_RDONLY;
        case ModeOutput:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case ModeAppend:
            return O_WRONLY | O_CREAT | O_APPEND;
        default:
            // RANDOM and BINARY never truncate, so existing records survive; without ACCESS they
            // open for reading and writing.
            return access == AccessRead    ? O_RDONLY
                   : access == AccessWrite ? O_WRONLY | O_CREAT
                                           : O_RDWR | O_CREAT;
    }
}

// A file may be open under several numbers only while none of them writes to it
// sequentially; RANDOM and BINARY files may share.
bool shared_conflict(const struct stat& st, int32_t mode) {
    // Two slots conflict when either writes sequentially or only one of them is INPUT; INPUT with
    // INPUT, and RANDOM or BINARY with each other, may share. For example, #1 FOR INPUT followed
    // by the same file FOR BINARY conflicts.
    for (const FileSlot& other : file_table.slots) {
        if (!other.open || other.device != Device::None) continue;
        if (other.file_device != st.st_dev || other.file_inode != st.st_ino) continue;
        const bool sequential_write = mode == ModeOutput || mode == ModeAppend;
        const bool other_sequential_write = other.mode == ModeOutput || other.mode == ModeAppend;
        if (sequential_write || other_sequential_write) return true;
        if ((mode == ModeInput) != (other.mode == ModeInput)) return true;
    }
    return false;
}

// The printer: the file the environment variable BASIC_LPT1 names, written to the end.
int open_printer() {
    const char* target = std::getenv("BASIC_LPT1");
    // A missing or empty BASIC_LPT1 makes the printer unavailable; O_APPEND keeps output already
    // in the file.
    if (target == nullptr || *target == '\0') {
        runtime::error_raise(DeviceUnavailable);
        return -1;
    }
    const int fd = ::open(target, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) fail_errno(errno, target);
    return fd;
}

void open_device(FileSlot& slot, Device device, int32_t mode, const std::string& path) {
    const bool input = mode == ModeInput;
    // The keyboard only reads, the screen and printer only write, and RANDOM or BINARY is refused
    // on every device; CONS: FOR INPUT is redirected to the keyboard.
    if ((device == Device::Keyboard && !input) ||
        ((device == Device::Screen || device == Device::Printer) && input) || mode == ModeRandom ||
        mode == ModeBinary) {
        // CONS: reads the keyboard and writes the screen.
        if (!(strcasecmp(path.c_str(), "CONS:") == 0 && input)) {
            runtime::error_raise(BadFileMode);
            return;
        }
        device = Device::Keyboard;
    }
    int fd = -1;
    // If the printer fails to open, its error is already raised and the slot is left closed.
    if (device == Device::Printer && (fd = open_printer()) < 0) return;
    slot = FileSlot{};
    slot.open = true;
    slot.mode = mode;
    slot.device = device;
    slot.fd = fd;
    slot.name = path;
    // The printer starts at 80 columns; the other devices start at 0, which inserts no line ends.
    slot.print.width = device == Device::Printer ? 80 : 0;
}

}  // namespace

void files_reset() {
    for (FileSlot& slot : file_table.slots) close_slot(slot);
    // Also forgets any PRINT #, INPUT # or FIELD statement in progress.
    file_table.printing = file_table.inputting = file_table.fielding = nullptr;
    file_table.field_offset = 0;
    file_table.write_first = true;
}

void open_file(values::BasicString* name, int32_t mode, int32_t access, int32_t number,
               int32_t length, int32_t length_given) {
    // The checks run in order: mode or access (Illegal function call), number, slot already open,
    // then LEN, and only then the name.
    if (error_pending()) return;
    if (mode < ModeInput || mode > ModeBinary || access < AccessDefault ||
        access > AccessReadWrite) {
        runtime::error_raise(IllegalFunctionCall);
        return;
    }
    if (number < 1 || number > MaxFileNumber) {
        runtime::error_raise(BadFileNumber);
        return;
    }
    FileSlot& slot = file_table.slots[size_t(number)];
    if (slot.open) {
        runtime::error_raise(FileAlreadyOpen);
        return;
    }
    if (length_given && (length < 1 || length > MaxRecordLength)) {
        runtime::error_raise(BadRecordLength);
        return;
    }
    std::string path;
    if (!path_of(name, path)) return;
    // A device name skips the checks and the open flags for disk files; access and LEN are not
    // used for it.
    if (const Device device = device_of(path); device != Device::None)
        return open_device(slot, device, mode, path);

    struct stat st {};
    // A name that does not exist yet skips these checks, and open then creates it or reports the
    // error.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            runtime::error_raise(PathFileAccessError);
            return;
        }
        if (shared_conflict(st, mode)) {
            runtime::error_raise(FileAlreadyOpen);
            return;
        }
    }
    int flags = open_flags(mode, access) | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, 0666);
    // A read-only file still opens for RANDOM or BINARY without ACCESS: GET works, PUT fails.
    if (fd < 0 && (errno == EACCES || errno == EROFS) &&
        (mode == ModeRandom || mode == ModeBinary) && access == AccessDefault)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail_errno(errno == EMFILE || errno == ENFILE ? EMFILE : errno, path);
        return;
    }
    ::fstat(fd, &st);
    slot = FileSlot{};
    slot.open = true;
    slot.mode = mode;
    slot.fd = fd;
    slot.name = path;
    slot.file_device = st.st_dev;
    slot.file_inode = st.st_ino;
    slot.record_length = length_given ? length : DefaultRecordLength;
    // APPEND counts positions from the end of the existing file.
    if (mode == ModeAppend) slot.position = st.st_size;
    // A RANDOM slot's record buffer starts as record_length blanks.
    if (mode == ModeRandom) slot.record.assign(size_t(slot.record_length), ' ');
}

void open_short(values::BasicString* mode, int32_t number, values::BasicString* name,
                int32_t length, int32_t length_given) {
    if (error_pending()) return;
    const std::string letter = text_of(mode);
    int32_t m = 0;
    if (!letter.empty()) {
        // Only the first letter counts, in either case, so "Input" also means INPUT; an empty or
        // unknown letter raises "Bad file mode".
        switch (letter[0]) {
            case 'I':
            case 'i':
                m = ModeInput;
                break;
            case 'O':
            case 'o':
                m = ModeOutput;
                break;
            case 'A':
            case 'a':
                m = ModeAppend;
                break;
            case 'R':
            case 'r':
                m = ModeRandom;
                break;
            case 'B':
            case 'b':
                m = ModeBinary;
                break;
            default:
                break;
        }
    }
    if (m == 0) {
        runtime::error_raise(BadFileMode);
        return;
    }
    open_file(name, m, AccessDefault, number, length, length_given);
}

void close_file(int32_t number) {
    if (error_pending()) return;
    FileSlot* slot = open_slot(number);
    // An unused or out-of-range number raises "Bad file number" through open_slot.
    if (slot != nullptr) close_slot(*slot);
}

void close_all() {
    if (error_pending()) return;
    // Closing a slot that is already closed only resets it again, so any mix of open and closed
    // numbers is accepted.
    for (int32_t n = 1; n <= MaxFileNumber; ++n) close_slot(file_table.slots[size_t(n)]);
}

int16_t free_file() {
    if (error_pending()) return 0;
    // When all of 1 to MaxFileNumber are in use, this raises "Too many files" and returns 0.
    for (int32_t n = 1; n <= MaxFileNumber; ++n)
        if (!file_table.slots[size_t(n)].open) return int16_t(n);
    runtime::error_raise(TooManyFiles);
    return 0;
}

}  // namespace files
