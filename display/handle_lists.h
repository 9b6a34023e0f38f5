// The run time's process-wide handle lists, made at start-up.
#pragma once

#include "display/handle_list.h"

namespace display {

struct RuntimeLists {
    HandleList* special_handles = nullptr;  // 8-byte records: special file and connection handles
    HandleList* network_hosts = nullptr;    // 20-byte records of the network statements
    HandleList* network_clients = nullptr;  // 20-byte records of the network statements
    // HardwareImage records, with locks: the window thread draws them
    HandleList* hardware_images = nullptr;
    HandleList* hardware_commands = nullptr;  // 112-byte records: the hardware command queue
};

extern RuntimeLists runtime_lists;

// Start-up step 2: the five lists, in this order. Calling it again replaces them.
void runtime_lists_init();

}  // namespace display
