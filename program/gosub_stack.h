// GOSUB and RETURN: the stack of return points. A translated routine numbers the statement
// after each GOSUB and jumps back to the number RETURN gives.
#pragma once

#include <cstdint>

#include "runtime/run_state.h"

namespace program {

// Deep enough for any sensible recursion, small enough that a runaway one is stopped with
// an error instead of exhausting memory.
inline constexpr int32_t GosubDepthLimit = 65536;

// Program thread only.
struct GosubStack {
    int32_t* points;  // return points, bottom first
    int32_t depth;
    int32_t capacity;
};

extern GosubStack gosub_stack;

// Empty stack (routine entry and tests).
void gosub_reset();

// The out-of-line halves of gosub_push, gosub_room and gosub_pop: the errors and the stack's
// growth.
bool gosub_push_slow(int32_t return_point);
bool gosub_room_slow();
int32_t gosub_pop_slow();

// Records where RETURN goes back to. False, with error 7 (Out of memory) raised, when the
// stack is at its limit; nothing happens and false comes back while an error is pending.
// Inline, as every GOSUB of a loop runs it: a push into room the stack has needs neither the
// limit test (the capacity doubles from a power of two up to the limit, never past it) nor a
// call.
inline bool gosub_push(int32_t return_point) {
    GosubStack& s = gosub_stack;
    if (s.depth < s.capacity &&
        runtime::run_state.error_code.load(std::memory_order_relaxed) == 0) {
        s.points[s.depth++] = return_point;
        return true;
    }
    return gosub_push_slow(return_point);
}

// A GOSUB whose subroutine the translated routine runs in its place (a subroutine that goes
// straight to its one RETURN, in a program without traps): whether it runs, as gosub_push
// would decide, with error 7 at the depth limit. Nothing is recorded: nothing the subroutine
// does can see the stack, and its RETURN is the end of the copy.
inline bool gosub_room() {
    if (gosub_stack.depth < GosubDepthLimit &&
        runtime::run_state.error_code.load(std::memory_order_relaxed) == 0)
        return true;
    return gosub_room_slow();
}

// The newest return point, taken off the stack; 0 with error 3 (RETURN without GOSUB) when
// the stack is empty.
inline int32_t gosub_pop() {
    GosubStack& s = gosub_stack;
    if (s.depth > 0 && runtime::run_state.error_code.load(std::memory_order_relaxed) == 0)
        return s.points[--s.depth];
    return gosub_pop_slow();
}

// A procedure's GOSUBs and RETURNs are its own: on entry it takes the depth as its floor,
// its RETURN pops only what it pushed above that floor (error 3 otherwise, even when a
// caller's GOSUB waits below), and on leaving it drops what its GOSUBs left there, so no
// caller's RETURN lands on a return point of another function.
int32_t gosub_depth();
int32_t gosub_pop_above(int32_t floor);
void gosub_unwind(int32_t floor);

}  // namespace program
