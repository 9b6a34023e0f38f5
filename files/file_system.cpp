// The file system statements (KILL, NAME, MKDIR, RMDIR, CHDIR, FILES), the environment
// (ENVIRON$, ENVIRON) and SHELL.
#include <fnmatch.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/print.h"
#include "files/files.h"
#include "files/private/file_table.h"
#include "runtime/errors.h"
#include "runtime/program_wait.h"
#include "values/string_store.h"

// The process environment, read by posix_spawn and by ENVIRON$(n).
extern char** environ;

namespace files {

namespace {

namespace fs = std::filesystem;

// Only * and ? mark a pattern; a name with brackets alone is taken literally.
bool has_wildcards(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// The folder and the name pattern of a path.
void split_path(const std::string& path, std::string& folder, std::string& pattern) {
    const size_t slash = path.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    pattern = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names in `folder` matching `pattern`, sorted; "*.*" matches every name, as it did when
// every name had a point.
std::vector<std::string> matching(const std::string& folder, std::string pattern, bool files_only) {
    if (pattern == "*.*") pattern = "*";
    std::vector<std::string> names;
    std::error_code ec;
    // With an error_code, a missing or unreadable folder yields no names instead of throwing.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        // When is_directory itself fails, it returns false, so the entry is still considered.
        if (files_only && e.is_directory(ec)) continue;
        // FNM_PERIOD makes a leading dot match only a literal dot, so "*" skips hidden names.
        if (fnmatch(pattern.c_str(), n.c_str(), FNM_PERIOD) == 0) names.push_back(n);
    }
    // Sorting fixes both the order of KILL's deletions and the order of FILES' listing.
    std::sort(names.begin(), names.end());
    return names;
}

// Identity is device and inode, so the same file reached by another path or a hard link counts as
// open; a path that stat cannot reach counts as not open.
bool is_open(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    for (const FileSlot& slot : file_table.slots)
        if (slot.open && slot.device == Device::None && slot.file_device == st.st_dev &&
            slot.file_inode == st.st_ino)
            return true;
    return false;
}

void print_line(const std::string& text) {
    // The copy gives the string a writable buffer to point at; it lives until print_string
    // returns.
    std::string copy = text;
    values::BasicString s{};
    s.text = reinterpret_cast<uint8_t*>(copy.data());
    s.length = int32_t(copy.size());
    s.literal = 1;
    console::print_string(&s, 1);
}

}  // namespace

// KILL removes one file or every matching file; directories are never removed.
void kill(values::BasicString* pattern) {
    if (error_pending()) return;
    std::string path;
    if (!path_of(pattern, path)) return;
    std::vector<std::string> targets;
    if (has_wildcards(path)) {
        std::string folder, name;
        split_path(path, folder, name);
        for (const std::string& n : matching(folder, name, true))
            targets.push_back(folder == "." ? n : folder + "/" + n);
        if (targets.empty()) {
            runtime::error_raise(FileNotFound);
            return;
        }
    } else {
        targets.push_back(path);
    }
    // Every target is checked before any is deleted, so one open match leaves all of them in
    // place.
    for (const std::string& t : targets) {
        if (is_open(t)) {
            runtime::error_raise(FileAlreadyOpen);
            return;
        }
    }
    // A failure part-way through the deletions leaves the earlier targets deleted.
    for (const std::string& t : targets) {
        struct stat st {};
        if (::stat(t.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            runtime::error_raise(PathFileAccessError);
            return;
        }
        if (::unlink(t.c_str()) != 0) {
            fail_errno(errno, t);
            return;
        }
    }
}

// lstat makes a symbolic link count as itself, so an existing link, even a dangling one, blocks
// the new name.
void name(values::BasicString* old_name, values::BasicString* new_name) {
    if (error_pending()) return;
    std::string from, to;
    if (!path_of(old_name, from) || !path_of(new_name, to)) return;
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) {
        fail_errno(errno, from);
        return;
    }
    if (::lstat(to.c_str(), &st) == 0) {
        runtime::error_raise(FileAlreadyExists);
        return;
    }
    if (is_open(from)) {
        runtime::error_raise(FileAlreadyOpen);
        return;
    }
    // A rename failure is reported against the new name.
    if (::rename(from.c_str(), to.c_str()) != 0) fail_errno(errno, to);
}

void make_directory(values::BasicString* path) {
    if (error_pending()) return;
    std::string p;
    // The mode 0777 is still narrowed by the process umask.
    if (path_of(path, p) && ::mkdir(p.c_str(), 0777) != 0) fail_errno(errno, p);
}

void remove_directory(values::BasicString* path) {
    if (error_pending()) return;
    std::string p;
    if (path_of(path, p) && ::rmdir(p.c_str()) != 0)
        fail_errno(errno == ENOENT ? ENOTDIR : errno, p);
}

void change_directory(values::BasicString* path) {
    if (error_pending()) return;
    std::string p;
    if (path_of(path, p) && ::chdir(p.c_str()) != 0)
        fail_errno(errno == ENOENT ? ENOTDIR : errno, p);
}

// Without a pattern, FILES lists "*" in the current folder.
void list_files(values::BasicString* pattern, int32_t given) {
    if (error_pending()) return;
    std::string path = "*";
    if (given && !path_of(pattern, path)) return;
    std::string folder, name;
    struct stat st {};
    // A plain folder name lists that folder's contents instead of matching the folder itself.
    if (!has_wildcards(path) && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        folder = path;
        name = "*";
    } else {
        split_path(path, folder, name);
    }
    // A folder part that is missing or is not a folder reports "Path not found".
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        fail_errno(ENOTDIR, folder);
        return;
    }
    const std::vector<std::string> names = matching(folder, name, false);
    if (names.empty()) {
        runtime::error_raise(FileNotFound);
        return;
    }
    std::error_code ec;
    for (const std::string& n : names) {
        // Directories are shown with a trailing slash; a failing check prints the bare name.
        const bool dir = fs::is_directory(folder + "/" + n, ec);
        print_line(dir ? n + "/" : n);
    }
}

values::BasicString* environ_value(values::BasicString* name) {
    if (error_pending()) return values::string_new(0, 1);
    const std::string n = text_of(name);
    const char* value = n.empty() ? nullptr : std::getenv(n.c_str());
    // An empty name raises an error but still returns an empty temporary.
    if (n.empty()) runtime::error_raise(IllegalFunctionCall);
    return temporary_string(value != nullptr ? value : "");
}

values::BasicString* environ_entry(int32_t n) {
    if (error_pending()) return values::string_new(0, 1);
    if (n < 1 || n > 255) {
        runtime::error_raise(IllegalFunctionCall);
        return values::string_new(0, 1);
    }
    // Entries are counted from 1; an n past the last entry returns an empty string without an
    // error.
    for (int32_t k = 1; environ != nullptr && environ[k - 1] != nullptr; ++k)
        if (k == n) return temporary_string(environ[k - 1]);
    return values::string_new(0, 1);
}

void environ_set(values::BasicString* entry) {
    if (error_pending()) return;
    const std::string text = text_of(entry);
    const size_t eq = text.find('=');
    // The key is the text before the first '=' with trailing blanks removed; "PATH = x" sets PATH
    // to " x", because leading blanks in the value are kept.
    std::string key = text.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    if (eq == std::string::npos || key.empty()) {
        runtime::error_raise(IllegalFunctionCall);
        return;
    }
    const std::string value = text.substr(eq + 1);
    // An empty value removes the name, as it did in the era's environment.
    const int rc =
        value.empty() ? ::unsetenv(key.c_str()) : ::setenv(key.c_str(), value.c_str(), 1);
    if (rc != 0) runtime::error_raise(IllegalFunctionCall);
}

void shell(values::BasicString* command, int32_t given) {
    if (error_pending()) return;
    // With no command, $SHELL (or /bin/sh) is run through sh -c, which starts it interactively.
    std::string c = given ? text_of(command) : std::string();
    if (c.empty()) {
        const char* sh = std::getenv("SHELL");
        c = sh != nullptr && *sh != '\0' ? sh : "/bin/sh";
    }
    char sh[] = "sh", dash_c[] = "-c";
    // c.data() supplies the writable char* that argv needs; c outlives the spawn.
    char* argv[] = {sh, dash_c, c.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) {
        runtime::error_raise(IllegalFunctionCall);
        return;
    }
    // The ProgramWait object is alive for the whole wait; the child's exit status is not examined.
    runtime::ProgramWait wait;
    int status = 0;
    // waitpid is repeated only when a signal interrupts it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace files
