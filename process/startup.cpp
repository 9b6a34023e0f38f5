// The start-up sequence: the process made ready, the tables, then the threads, which start
// only when everything they touch exists.
#include "process/startup.h"

#include <pthread.h>

#include <thread>

#include "display/window.h"
#include "display/window_prepare.h"
#include "platform/standard_streams.h"
#include "platform/x_threads.h"
#include "process/end_signals.h"
#include "process/housekeeping.h"
#include "process/subsystems.h"
#include "program/timer_slots.h"
#include "runtime/run_state.h"

namespace process {

void build_tables(int argc, char** argv) {
    reset_subsystems();
    start_subsystems(argc, argv);
}

namespace {

// The program thread's stack: deep enough for recursion of many thousand procedure calls;
// a translated procedure checks what is left on entry (program/procedures.h) and ends a
// runaway recursion with "Out of stack space" well before the end.
constexpr size_t ProgramStackBytes = size_t(256) << 20;

void start_program_thread(Routine routine) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, ProgramStackBytes);
    pthread_t thread;
    auto entry = [](void* r) -> void* {
        reinterpret_cast<Routine>(r)();
        return nullptr;
    };
    if (pthread_create(&thread, &attributes, entry, reinterpret_cast<void*>(routine)) == 0)
        pthread_detach(thread);
    else
        std::thread(routine).detach();  // the default stack: recursion ends sooner
    pthread_attr_destroy(&attributes);
}

}  // namespace

void start_threads(Routine routine) {
    // Set before the program starts: a screen change at its first statement must pause the
    // frame production that is about to begin, not rebuild the pages under its first pass.
    runtime::run_state.display_running = 1;
    start_program_thread(routine);
    std::thread(program::timer_thread_main).detach();
    std::thread(housekeeping_thread_main).detach();
}

void run(int argc, char** argv, Routine routine) {
    // Before any descriptor is opened and before any thread exists.
    platform::standard_streams_open();
    platform::x_threads_init();
    display::window_prepare();
    end_signals_install();
    build_tables(argc, argv);
    start_threads(routine);
    display::window_run(argc, argv);
}

void start_headless(int argc, char** argv, Routine routine) {
    build_tables(argc, argv);
    start_threads(routine);
}

}  // namespace process
