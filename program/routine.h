// What every translated routine does around its statements: the entry steps, the statement
// test after each statement, and the checks that decide a jump or a branch.
#pragma once

#include <cstdint>

#include "program/checkpoint.h"
#include "runtime/run_state.h"
#include "values/store.h"

namespace program {

// Routine entry: the x87 unit to a 64-bit mantissa (extended precision), SIGFPE as error 11,
// and the GOSUB stack, DATA position and error trap of a fresh run. Returns the temporary-string
// mark that the routine's statements release back to.
int32_t routine_enter();

// The statement test: a single load while nothing asks for attention.
inline void checkpoint_test(int32_t line) {
    // Relaxed: attention is a flag polled once per statement; the checkpoint itself reads
    // the run state with the full ordering.
    if (runtime::run_state.attention.load(std::memory_order_relaxed)) statement_checkpoint(line);
}

// An assignment's store and its statement test in one: while nothing asks for attention no
// error can be pending (error_raise sets both), so one load decides the store and the test.
// True when the test must go on to the checkpoint.
template <typename T>
inline bool store_tested(T& target, std::type_identity_t<T> value) {
    if (!runtime::run_state.attention.load(std::memory_order_relaxed)) [[likely]] {
        target = value;
        return false;
    }
    values::store(target, value);
    return true;
}

inline bool error_pending() {
    return runtime::run_state.error_code.load(std::memory_order_relaxed) != 0;
}

// Program thread only: the last value `checked` tested was computed without an error.
extern bool check_decided;

// The statement test of a statement that decides where to go next (IF, ELSEIF, WHILE, DO,
// LOOP, SELECT CASE, ON): `value` was computed by the statement; it counts as false (or 0)
// when computing it raised an error, so a program that goes on after the error dialog takes
// no branch and leaves the loop.
template <typename T>
inline T checked(int32_t line, T value) {
    // A pending error always comes with attention set (error_raise sets both, and only the
    // checkpoint clears them), so one load decides the common case.
    if (!runtime::run_state.attention.load(std::memory_order_relaxed)) {
        check_decided = true;
        return value;
    }
    // Held across the checkpoint: an event trap's GOSUB served there runs conditions of its
    // own.
    const bool decided_here = !error_pending();
    statement_checkpoint(line);
    check_decided = decided_here;
    return decided_here ? value : T{};
}

// `checked` of a condition that no ELSEIF or ELSE asks `decided()` about (WHILE, DO, LOOP,
// SELECT CASE, ON, the last IF or ELSEIF of a block): nothing to record while nothing asks
// for attention, so a loop's test is a single load.
template <typename T>
inline T tested(int32_t line, T value) {
    if (!runtime::run_state.attention.load(std::memory_order_relaxed)) [[likely]]
        return value;
    return checked(line, value);
}

// Whether the IF or ELSEIF just tested decided anything: an ELSEIF or ELSE runs only after a
// condition that was false, not after one that failed.
inline bool decided() {
    return check_decided;
}

// ON n GOTO / GOSUB: n (already an INTEGER) outside 0 to 255 raises error 5 and gives 0,
// which takes none of the targets.
int32_t on_index(int16_t n);

}  // namespace program
