// Calls of translated programs that wrap a run-time statement in what every program does
// around it (INPUT's targets handed over, a shutdown during a prompt), and the names of the
// flags translated programs pass to the run time.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace program {

// The flags of the run-time calls a translated program makes, by name.
inline constexpr int32_t EndLine = 1;    // PRINT, PRINT USING, INPUT: the line ends
inline constexpr int32_t KeepLine = 0;   // ... the cursor stays after the text
inline constexpr int32_t SeedGiven = 1;  // RANDOMIZE n: the seed is the value given
inline constexpr int32_t Shown = 1;      // VIEW PRINT top TO bottom (else the whole screen)
inline constexpr uint8_t Quoted = 1;     // a DATA item written in quotes
inline constexpr uint8_t Unquoted = 0;
inline constexpr uint8_t Permanent = 0;  // a string that is not a temporary of a statement

// One variable of an INPUT statement: a BasicString* for a string variable, or the address
// of a numeric variable; its type a code from console/input_fields.h.
struct InputTarget {
    void* place;
    uint32_t type;
};

// INPUT and LINE INPUT: the variables in order (at most console::InputTargetCapacity; more
// is error 5), `newline` EndLine or KeepLine. When the process shuts down during the
// prompt the program thread parks. Program thread only.
void input_statement(std::initializer_list<InputTarget> targets, int32_t newline);

// RANDOMIZE without a seed: asks for one, and parks when the process shuts down meanwhile.
void randomize_prompt();

}  // namespace program
