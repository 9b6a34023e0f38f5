// The one contact with the file layer on this program's path: CLOSE without arguments.
#pragma once

namespace runtime {

// Closes every open file and network handle; does nothing while an error is pending.
// This program opens none, so there is nothing to close yet.
void close_all_files();

}  // namespace runtime
