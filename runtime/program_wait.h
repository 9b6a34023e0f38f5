// The waits in which the program thread stands still in the run time until something outside
// it happens: INPUT and END waiting for a key, a pause waiting for its end, the error dialog,
// the park. During one the program reads nothing the housekeeping thread keeps (the BIOS tick
// count) and writes nothing frame production shows, so that thread may sleep instead of
// keeping its cycle. Any other wait, or a wait left unmarked, only costs that thread's cycle.
#pragma once

namespace runtime {

// Program thread, after its last write before the wait.
void program_wait_begin();

// Program thread, when the wait is over and before it reads or writes the machine again:
// brings the BIOS tick count up to date (nobody kept it during the wait) and rings the
// housekeeping thread back to its cycle.
void program_wait_end();

// Marks the waits of one scope.
struct ProgramWait {
    ProgramWait() { program_wait_begin(); }
    ~ProgramWait() { program_wait_end(); }
    ProgramWait(const ProgramWait&) = delete;
    ProgramWait& operator=(const ProgramWait&) = delete;
};

}  // namespace runtime
