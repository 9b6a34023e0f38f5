// The student schedule program, translated statement by statement into run-time calls.
#include "program/schedule_routine.h"

#include "runtime/park.h"

namespace program {

void schedule_routine() { runtime::program_park(); }

}  // namespace program
