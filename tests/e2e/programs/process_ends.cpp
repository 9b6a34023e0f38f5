// e2e_process_ends: a program for the ways a process meets the outside world besides its
// window. Whatever the argument, a static object reports "static destructors ran" on
// standard error if the process ends through exit(), which would run them under the worker
// threads. Arguments:
//   (none)         wait for the window's close request;
//   x-error        make two failing X requests on a connection of its own, report
//                  "survived" on standard error, then wait;
//   report FILE    once the window exists, write into FILE what descriptors 0 to 2 lead to
//                  ("0 /dev/null") and LP_NUM_THREADS as the program thread first saw it
//                  ("LP_NUM_THREADS=0", "LP_NUM_THREADS unset"), then wait.
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "process/startup.h"
#include "runtime/park.h"
#include "runtime/run_state.h"

namespace {

struct DestructorWitness {
    ~DestructorWitness() {
        const char text[] = "static destructors ran\n";
        [[maybe_unused]] ssize_t n = write(2, text, sizeof text - 1);
    }
};
DestructorWitness witness;

std::string mode;
std::string report_path;

void report(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

// BadWindow for certain: the id of a window that no longer exists.
void fail_x_requests() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return report("no display");
    const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(d, gone);
    XMapWindow(d, gone);
    XSync(d, False);
    XSelectInput(d, gone, KeyPressMask);
    XSync(d, False);
    report("survived");
}

std::string descriptor_target(int fd) {
    char target[256];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n < 0) return "closed";
    return std::string(target, size_t(n));
}

void write_report(const std::string& threads_setting) {
    using namespace std::chrono_literals;
    for (int i = 0; i < 1000 && runtime::run_state.window_created == 0; ++i)
        std::this_thread::sleep_for(10ms);
    const std::string partial = report_path + ".partial";
    {
        std::ofstream out(partial);
        for (int fd = 0; fd <= 2; ++fd) out << fd << ' ' << descriptor_target(fd) << '\n';
        out << "LP_NUM_THREADS" << threads_setting << '\n';
    }
    std::rename(partial.c_str(), report_path.c_str());  // the test sees it whole or not at all
}

void routine() {
    // Read before anything else: the main thread may still be starting up.
    const char* setting = std::getenv("LP_NUM_THREADS");
    const std::string threads_setting = setting ? "=" + std::string(setting) : " unset";
    if (mode == "x-error") fail_x_requests();
    if (mode == "report") write_report(threads_setting);
    runtime::program_park();
}

}  // namespace

int main(int argc, char** argv) {
    mode = argc > 1 ? argv[1] : "";
    report_path = argc > 2 ? argv[2] : "";
    process::run(argc, argv, routine);
}
