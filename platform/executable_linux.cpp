// The executable's path from the kernel's view of the process.
#include <unistd.h>

#include <climits>

#include "platform/executable.h"

namespace platform {

std::string executable_path() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return std::string();
    return std::string(path, size_t(length));
}

}  // namespace platform
