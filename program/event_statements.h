// The event-trap statements of translated programs: ON TIMER / ON KEY / ON PLAY ... GOSUB and
// the switches TIMER, KEY(n) and PLAY ON|OFF|STOP, and the way a served trap enters the main
// program at its label.
#pragma once

#include <cstdint>

namespace program {

// A trap's GOSUB runs the translated main program from the trap's label: the program's
// entry is called with the label's number (1, 2, ... as the program numbers its trap labels)
// and returns at the RETURN that ends the trap, which finds TrapReturnPoint on the GOSUB
// stack. The statement interrupted goes on after its statement test.
using MainProgramEntry = void (*)(int32_t label);
inline constexpr int32_t TrapReturnPoint = -1;
// The handler number of every trap set by ON ... GOSUB; the label is its handler data.
inline constexpr int32_t EventGosubHandler = 1;

// Routine entry of a program with event traps.
void event_gosub_install(MainProgramEntry entry);

// The switch of a trap: OFF forgets the event, STOP remembers one event for the next ON,
// ON serves events at statement tests.
inline constexpr int32_t TrapOff = 0, TrapOn = 1, TrapStop = 2;

// ON TIMER(seconds) GOSUB: 1 to 86400 seconds, else error 5; label 0 (GOSUB 0) removes the
// handler.
void on_timer_gosub(int32_t seconds, int32_t label);
// TIMER ON|OFF|STOP. ON after OFF starts the period afresh.
void timer_switch(int32_t state);

// ON KEY(n) GOSUB: F1-F10 are 1-10, the cursor keys Up, Left, Right, Down 11-14, the keys a
// program defines 15-25, F11 and F12 30 and 31; any other n raises 5.
void on_key_gosub(int16_t key, int32_t label);
// KEY(n) ON|OFF|STOP for those keys, or for all of them with n = 0.
void key_switch(int16_t key, int32_t state);

// ON PLAY(n) GOSUB: the trap fires when the background music queue drops below n tones
// (1 to 32, else error 5).
void on_play_gosub(int16_t notes, int32_t label);
// PLAY ON|OFF|STOP.
void play_switch(int32_t state);

}  // namespace program
