// CLOSE without arguments, as END, SYSTEM and the exit sequence call it.
#include "runtime/files.h"

#include "files/files.h"

namespace runtime {

void close_all_files() {
    // Every statement that wrote has already handed its bytes to the system, so a pending
    // error that keeps this from running loses nothing.
    files::close_all();
}

}  // namespace runtime
