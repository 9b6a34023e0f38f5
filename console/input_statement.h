// The INPUT and LINE INPUT statements: one line typed at the print position of the dest,
// checked after every keystroke, each value stored the moment its field is valid.
#pragma once

#include <cstdint>

namespace console {

// The translated program describes the variables of one INPUT statement here before the
// call; index 0 is the first variable. A target is a BasicString* for a string variable, or
// the address of a numeric variable's storage; a type is a code from input_fields.h.
inline constexpr int32_t InputTargetCapacity = 1024;
extern void* input_targets[InputTargetCapacity];
extern uint32_t input_types[InputTargetCapacity];

// Runs the statement for `count` variables (1 to InputTargetCapacity; any other count is
// error 5). With `newline` non-zero, Enter also ends the line on the screen. Returns at
// once, without cleaning up, when the process starts shutting down (the caller checks
// stop_requested and parks). Program thread only.
void input_values(int32_t count, uint8_t newline);

}  // namespace console
