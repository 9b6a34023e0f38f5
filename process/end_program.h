// END: the closing prompt on the bottom row, the wait for a key, and the hand-over of the
// process end to the housekeeping thread.
#pragma once

namespace process {

// Program thread only; never returns. After the key (or a shutdown) the program thread
// parks and the housekeeping thread ends the process with exit code 0.
[[noreturn]] void end_program();

}  // namespace process
