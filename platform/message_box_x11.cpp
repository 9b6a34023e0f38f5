// Message boxes: placeholder until the Xlib dialog lands; reports on standard error.
#include <cstdio>

#include "platform/message_box.h"

namespace platform {

int32_t show_message_box(const char* text, const char* caption, uint32_t) {
    std::fprintf(stderr, "%s\n%s\n", caption, text);
    return 0;
}

}  // namespace platform
