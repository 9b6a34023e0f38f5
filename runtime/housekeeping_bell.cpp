// The housekeeping thread's bell.
#include "runtime/housekeeping_bell.h"

namespace runtime {

namespace {
platform::Bell bell;
}  // namespace

void housekeeping_ring() {
    platform::bell_ring(bell);
}

platform::Bell& housekeeping_bell() {
    return bell;
}

}  // namespace runtime
