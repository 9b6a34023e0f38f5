// posix_spawn and waitpid.
#include "translator/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace basc {

namespace {

int spawn_and_wait(const std::vector<std::string>& argv, const posix_spawnattr_t* attributes) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, args[0], nullptr, attributes, args.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

int run_program(const std::vector<std::string>& argv) {
    return spawn_and_wait(argv, nullptr);
}

int run_program_in_foreground(const std::vector<std::string>& argv) {
    const int interrupts[] = {SIGINT, SIGQUIT};
    struct sigaction ignore = {}, saved[2];
    ignore.sa_handler = SIG_IGN;
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int k = 0; k < 2; ++k) {
        sigaction(interrupts[k], &ignore, &saved[k]);
        sigaddset(&defaults, interrupts[k]);
    }
    // An ignored signal stays ignored across exec: the program gets the default back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int code = spawn_and_wait(argv, &attributes);
    posix_spawnattr_destroy(&attributes);
    for (int k = 0; k < 2; ++k) sigaction(interrupts[k], &saved[k], nullptr);
    return code;
}

}  // namespace basc
