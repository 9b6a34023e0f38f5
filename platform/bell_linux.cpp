// The bell as a Linux eventfd and the wait on several descriptors as ppoll.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/bell.h"

namespace platform {

void bell_open(Bell& bell) {
    if (bell.descriptor.load(std::memory_order_acquire) >= 0) return;
    // Non-blocking: a ring never waits (the counter cannot fill up in practice, and a full
    // one is still readable), and a clear of a silent bell returns at once.
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    bell.descriptor.store(fd, std::memory_order_release);
}

void bell_ring(Bell& bell) {
    const int fd = bell.descriptor.load(std::memory_order_acquire);
    if (fd < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
}

void bell_clear(Bell& bell) {
    const int fd = bell.descriptor.load(std::memory_order_acquire);
    if (fd < 0) return;
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(fd, &count, sizeof count);
}

void wait_readable(std::initializer_list<int> descriptors, int64_t timeout_ns) {
    pollfd fds[8];
    nfds_t count = 0;
    for (int fd : descriptors) {
        if (fd < 0 || count == sizeof fds / sizeof fds[0]) continue;
        fds[count++] = pollfd{fd, POLLIN, 0};
    }
    timespec timeout{};
    if (timeout_ns >= 0) {
        timeout.tv_sec = time_t(timeout_ns / 1000000000);
        timeout.tv_nsec = long(timeout_ns % 1000000000);
    }
    ppoll(fds, count, timeout_ns >= 0 ? &timeout : nullptr, nullptr);
}

}  // namespace platform
