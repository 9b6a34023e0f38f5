// The process entry of a translated program.
#include "program/translated_main.h"

#include "platform/x_threads.h"

namespace program {

void translated_main(int argc, char** argv, process::Routine routine) {
    // Message boxes open their own display connections from the program thread.
    platform::x_threads_init();
    process::run(argc, argv, routine);
}

}  // namespace program
