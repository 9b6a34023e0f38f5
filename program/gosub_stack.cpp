// The GOSUB stack.
#include "program/gosub_stack.h"

#include <cstdlib>

#include "runtime/errors.h"
#include "runtime/run_state.h"

namespace program {

GosubStack gosub_stack;

namespace {

constexpr int32_t ReturnWithoutGosub = 3;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t InitialCapacity = 64;
// gosub_push's inline test leaves the limit to this file: doubling from here must reach the
// limit exactly, so that a stack with room is below it.
static_assert((GosubDepthLimit / InitialCapacity) * InitialCapacity == GosubDepthLimit &&
              ((GosubDepthLimit / InitialCapacity) & (GosubDepthLimit / InitialCapacity - 1)) == 0);

bool error_pending() {
    return runtime::run_state.error_code.load(std::memory_order_relaxed) != 0;
}

}  // namespace

void gosub_reset() {
    gosub_stack.depth = 0;
}

bool gosub_push_slow(int32_t return_point) {
    GosubStack& s = gosub_stack;
    if (error_pending()) return false;
    if (s.depth == GosubDepthLimit) {
        runtime::error_raise(OutOfMemory);
        return false;
    }
    if (s.depth == s.capacity) {
        // Kept for the life of the process, like the program data block.
        const int32_t capacity = s.capacity == 0 ? InitialCapacity : s.capacity * 2;
        void* grown = std::realloc(s.points, size_t(capacity) * sizeof(int32_t));
        if (!grown) {
            runtime::error_raise(OutOfMemory);
            return false;
        }
        s.points = static_cast<int32_t*>(grown);
        s.capacity = capacity;
    }
    s.points[s.depth++] = return_point;
    return true;
}

bool gosub_room_slow() {
    if (!error_pending()) runtime::error_raise(OutOfMemory);
    return false;
}

int32_t gosub_pop_slow() {
    return gosub_pop_above(0);
}

int32_t gosub_depth() {
    return gosub_stack.depth;
}

int32_t gosub_pop_above(int32_t floor) {
    GosubStack& s = gosub_stack;
    if (error_pending()) return 0;
    if (s.depth <= floor) {
        runtime::error_raise(ReturnWithoutGosub);
        return 0;
    }
    return s.points[--s.depth];
}

void gosub_unwind(int32_t floor) {
    if (gosub_stack.depth > floor) gosub_stack.depth = floor;
}

}  // namespace program
