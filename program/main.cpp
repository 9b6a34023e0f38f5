// student-schedule: the process entry.
#include <X11/Xlib.h>

#include "program/schedule_routine.h"
#include "runtime/startup.h"

int main(int argc, char** argv) {
    // Message boxes open their own display connections from the program thread.
    XInitThreads();
    runtime::run(argc, argv, program::schedule_routine);
}
