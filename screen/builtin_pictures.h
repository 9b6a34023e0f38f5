// The two 32-bit pictures start-up makes (16 x 16 and 32 x 32); nothing else reads them.
#pragma once

#include <cstdint>

namespace screen {

struct BuiltinPictures {
    int32_t small_handle;  // image handle of the 16 x 16 picture
    int32_t large_handle;  // image handle of the 32 x 32 picture
};

extern BuiltinPictures builtin_pictures;

// Start-up step 15: new_image(16, 16, 32, 1) and new_image(32, 32, 32, 1), filled from the
// tables above. The first one builds the blend tables.
void builtin_pictures_create();

}  // namespace screen
