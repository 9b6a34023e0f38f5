// Every subsystem's part in the start and the end of the process, each in one ordered list:
// a new subsystem adds its reset, its start step and its close step here, one line each.
#pragma once

namespace process {

// Every table as static initialisation leaves it, so a second run in one process (tests,
// embedding) starts exactly like the first.
void reset_subsystems();

// The start-up steps, in order, after reset_subsystems: each table is built before the first
// one that refers to it. No thread is started.
void start_subsystems(int argc, char** argv);

// What every end of the program closes (END, SYSTEM and the exit sequence), in order.
void close_subsystems();

}  // namespace process
