// Standard input, output and error for a process that may have been started without them.
#pragma once

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Call first thing: the
// next descriptor opened (an X connection, say) would otherwise become standard error, and
// every message meant for it would go into that connection.
void standard_streams_open();

}  // namespace platform
