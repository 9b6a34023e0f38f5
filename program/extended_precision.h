// The x87 precision control, which translated routines set to a 64-bit mantissa so that
// intermediate results keep extended precision.
#pragma once

namespace program {

void set_extended_precision();

}  // namespace program
