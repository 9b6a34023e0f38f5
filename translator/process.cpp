// posix_spawn, and waiting for the child and for signals at once with sigwaitinfo.
#include "translator/process.h"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <ctime>

extern char** environ;

namespace basc {

namespace {

// SIGCHLD is held too, so that the wait can take "the child ended" and "a signal came" in
// one call, with no moment where a signal slips by between a check and the wait.
constexpr int EndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

bool passed_on(int signal_number) {
    return signal_number == SIGTERM || signal_number == SIGHUP;
}

}  // namespace

HeldSignals::HeldSignals() {
    sigemptyset(&held_);
    for (int s : EndingSignals) sigaddset(&held_, s);
    sigaddset(&held_, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &held_, &saved_mask_);
}

HeldSignals::~HeldSignals() {
    take_pending();
    pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
}

void HeldSignals::take_pending() {
    const timespec now{0, 0};
    siginfo_t info;
    for (;;) {
        const int s = sigtimedwait(&held_, &info, &now);
        if (s < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (s != SIGCHLD) received_ = s;
    }
}

int run_program(const std::vector<std::string>& argv, HeldSignals& held, bool quiet) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &held.saved_mask_);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (quiet) posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawnp(&pid, args[0], &files, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return -1;

    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        if (ended < 0 && errno != EINTR) return -1;
        siginfo_t info;
        const int s = sigwaitinfo(&held.held_, &info);
        if (s < 0 || s == SIGCHLD) continue;
        held.received_ = s;
        if (passed_on(s)) kill(pid, s);
    }
    // A signal sent just before the child ended may still be pending when waitpid already
    // reports the end: it counts as received all the same.
    held.take_pending();
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

int run_program(const std::vector<std::string>& argv) {
    HeldSignals held;
    return run_program(argv, held);
}

}  // namespace basc
