// The x87 control word's precision field.
#include "program/extended_precision.h"

#include <fpu_control.h>

namespace program {

void set_extended_precision() {
    fpu_control_t word;
    _FPU_GETCW(word);
    word = (word & ~fpu_control_t(_FPU_EXTENDED)) | _FPU_EXTENDED;
    _FPU_SETCW(word);
}

}  // namespace program
