// The file table and the helpers every file statement shares.
#include "files/private/file_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/key_wait.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace files {

// The one table shared by every file statement; slots are indexed by file number.
FileTable file_table;

namespace {

// Bytes asked of the system per refill of a disk file's read-ahead.
constexpr size_t ReadChunkBytes = 4096;
constexpr uint8_t CtrlZ = 26;

// Whether the folder part of `path` exists, to tell "File not found" from "Path not found".
bool folder_exists(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // A name without a folder refers to the current folder, which is taken as existing; "/x"
    // checks "/".
    if (slash == std::string::npos) return true;
    struct stat st {};
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Refills a sequential input slot's read-ahead; false at the end of the file.
bool refill(FileSlot& slot) {
    // Bytes already consumed are dropped and the unread ones kept, so read_at points at the first
    // unread byte again.
    slot.read_ahead.erase(slot.read_ahead.begin(),
                          slot.read_ahead.begin() + std::ptrdiff_t(slot.read_at));
    slot.read_at = 0;
    if (slot.device == Device::Keyboard) {
        values::BasicString* key = console::input_keys(1);
        // A pending error or a stop request while waiting for a key ends the input.
        if (error_pending() || runtime::run_state.stop_requested) return false;
        slot.read_ahead.insert(slot.read_ahead.end(), key->text, key->text + key->length);
        values::string_free(key);
        return !slot.read_ahead.empty();
    }
    const size_t had = slot.read_ahead.size();
    // The buffer grows by a full chunk for read to fill, then is cut back to the count actually
    // read; on error it returns to its old size.
    slot.read_ahead.resize(had + ReadChunkBytes);
    ssize_t n;
    do {
        n = ::read(slot.fd, slot.read_ahead.data() + had, ReadChunkBytes);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        slot.read_ahead.resize(had);
        fail_errno(errno, slot.name);
        return false;
    }
    slot.read_ahead.resize(had + size_t(n));
    // false only at the end of the file, when read returns 0.
    return n > 0;
}

}  // namespace

bool error_pending() {
    return runtime::run_state.error_code.load(std::memory_order_relaxed) != 0;
}

FileSlot* open_slot(int32_t number) {
    // Slots are indexed directly by file number, from 1 to MaxFileNumber; an unused number raises
    // "Bad file number".
    if (number < 1 || number > MaxFileNumber || !file_table.slots[size_t(number)].open) {
        runtime::error_raise(BadFileNumber);
        return nullptr;
    }
    return &file_table.slots[size_t(number)];
}

FileSlot* slot_in_mode(int32_t number, uint32_t modes) {
    FileSlot* slot = open_slot(number);
    // `modes` is a mask built with bit(), for example bit(ModeInput) | bit(ModeBinary).
    if (slot != nullptr && (modes & bit(slot->mode)) == 0) {
        runtime::error_raise(BadFileMode);
        return nullptr;
    }
    return slot;
}

int32_t error_from_errno(int error_number, const std::string& path) {
    switch (error_number) {
        case ENOENT:
            // "data/x.txt" with no data folder gives "Path not found"; with the folder present,
            // "File not found".
            return folder_exists(path) ? FileNotFound : PathNotFound;
        case ENOTDIR:
            return PathNotFound;
        case EACCES:
        case EROFS:
        case EISDIR:
        case ENOTEMPTY:
        case EEXIST:
        case EBUSY:
            return PathFileAccessError;
        case EPERM:
        case ETXTBSY:
            return PermissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return DiskFull;
        case EMFILE:
        case ENFILE:
            return TooManyFiles;
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
            return BadFileName;
        // Any errno not listed becomes "Device I/O error".
        default:
            return DeviceIoError;
    }
}

// Always false, so callers can return its result directly.
bool fail_errno(int error_number, const std::string& path) {
    runtime::error_raise(error_from_errno(error_number, path));
    return false;
}

std::string text_of(const values::BasicString* s) {
    // A null string or one of length zero or below gives empty text.
    if (s == nullptr || s->length <= 0) return {};
    return std::string(reinterpret_cast<const char*>(s->text), size_t(s->length));
}

bool path_of(const values::BasicString* name, std::string& path) {
    path = text_of(name);
    // Backslashes become slashes: "DIR\A.TXT" becomes "DIR/A.TXT".
    for (char& c : path)
        if (c == '\\') c = '/';
    // An embedded NUL would cut the name short in the C calls, so it is refused along with an
    // empty name.
    if (path.empty() || path.find('\0') != std::string::npos) {
        runtime::error_raise(BadFileName);
        return false;
    }
    return true;
}

// Partial writes are continued until all pending bytes are out; on failure the bytes are dropped
// and position does not advance.
bool write_pending(FileSlot& slot) {
    size_t done = 0;
    while (done < slot.pending.size()) {
        const ssize_t n = ::write(slot.fd, slot.pending.data() + done, slot.pending.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            slot.pending.clear();
            return fail_errno(errno, slot.name);
        }
        done += size_t(n);
    }
    slot.position += int64_t(done);
    slot.pending.clear();
    return true;
}

// pwrite writes at an absolute offset and leaves slot.position untouched.
bool write_at(FileSlot& slot, int64_t offset, const uint8_t* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(slot.fd, bytes + done, length - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail_errno(errno, slot.name);
        done += size_t(n);
    }
    return true;
}

// Returns the byte count, fewer than `length` at the end of the file, or -1 after raising the
// error.
int64_t read_at(FileSlot& slot, int64_t offset, uint8_t* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(slot.fd, bytes + done, length - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            fail_errno(errno, slot.name);
            return -1;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    return int64_t(done);
}

// Peeks at the next byte without consuming it; -1 means the end of the input.
int next_byte(FileSlot& slot) {
    if (slot.read_at >= slot.read_ahead.size() && !refill(slot)) return -1;
    const uint8_t b = slot.read_ahead[slot.read_at];
    if (b == CtrlZ && slot.device == Device::None) {
        // The era's editors ended text files with Ctrl+Z: a final one is the end, not data.
        if (slot.read_at + 1 >= slot.read_ahead.size() && !refill(slot)) return -1;
    }
    return slot.read_ahead[slot.read_at];
}

// Consumes only a byte that next_byte has already buffered; position counts consumed bytes.
void take_byte(FileSlot& slot) {
    if (slot.read_at < slot.read_ahead.size()) {
        ++slot.read_at;
        ++slot.position;
    }
}

bool at_end(FileSlot& slot) {
    // May read the file, or wait for a key on the keyboard, to find out.
    return next_byte(slot) < 0;
}

values::BasicString* temporary_string(const std::string& text) {
    values::BasicString* s = values::string_new(int32_t(text.size()), 1);
    if (!text.empty()) std::memcpy(s->text, text.data(), text.size());
    return s;
}

void store_text(values::BasicString* target, const std::string& text) {
    values::string_assign(target, temporary_string(text));
}

// Resetting to a default FileSlot clears every field, including its buffers; slots without a
// descriptor (fd below 0) skip close.
void close_slot(FileSlot& slot) {
    if (slot.fd >= 0) ::close(slot.fd);
    slot = FileSlot{};
}

}  // namespace files
