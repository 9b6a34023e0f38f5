// CLEAR's part in the run time.
#include "program/clear.h"

#include "files/files.h"
#include "program/gosub_stack.h"
#include "sound/sound.h"
#include "values/arithmetic.h"
#include "values/random.h"

namespace program {

bool clear_statement() {
    if (values::error_is_pending()) return false;
    files::close_all();
    sound::stop_music();
    gosub_reset();
    values::random_reset();
    // A step above may raise an error while the later steps still run; the result is then false,
    // though the work already done stays done.
    return !values::error_is_pending();
}

}  // namespace program
