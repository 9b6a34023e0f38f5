// The exit's contact with the file layer: CLOSE without arguments.
#pragma once

namespace runtime {

// Closes every open file (files/files.h); does nothing while an error is pending.
void close_all_files();

}  // namespace runtime
