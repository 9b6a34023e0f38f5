// student-schedule: the process entry.
#include <X11/Xlib.h>

#include "process/startup.h"
#include "program/schedule_routine.h"

int main(int argc, char** argv) {
    // Message boxes open their own display connections from the program thread.
    XInitThreads();
    process::run(argc, argv, program::schedule_routine);
}
