// The machine state's one instance.
#include "machine/machine_state.h"

namespace machine {

MachineState machine_state;

void machine_reset() {
    machine_state = MachineState{};
}

}  // namespace machine
