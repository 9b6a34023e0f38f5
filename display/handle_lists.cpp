// The run time's process-wide handle lists.
#include "display/handle_lists.h"

#include "display/hardware_images.h"

namespace display {

RuntimeLists runtime_lists;

void runtime_lists_init() {
    RuntimeLists& lists = runtime_lists;
    for (HandleList* list : {lists.special_handles, lists.network_hosts, lists.network_clients,
                             lists.hardware_images, lists.hardware_commands})
        handle_list_delete(list);
    lists.special_handles = handle_list_new(8);
    lists.network_hosts = handle_list_new(20);
    lists.network_clients = handle_list_new(20);
    // 72 bytes where pointers take 4; the record is laid out by its type here.
    lists.hardware_images =
        handle_list_new_locked(int32_t(sizeof(HardwareImage)), int32_t(alignof(HardwareImage)));
    lists.hardware_commands = handle_list_new(112);
}

}  // namespace display
