// The signals that ask a process to end: a logout (SIGHUP), Ctrl+C in the starting terminal
// (SIGINT), a service manager or kill (SIGTERM).
#pragma once

namespace process {

// Lets SIGTERM, SIGINT and SIGHUP request the same orderly end as closing the window. The
// same signal a second time ends the process as by default, should the orderly end not
// come (while a box waits for an answer, say).
void end_signals_install();

}  // namespace process
