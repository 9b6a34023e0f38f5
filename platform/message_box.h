// Modal message boxes on X11.
#pragma once

#include <cstdint>

namespace platform {

// Shows a modal box with the caption as its title, the text's lines and the buttons of
// `type` (MB_OK or MB_YESNO, optionally MB_SYSTEMMODAL). Returns 1 for OK, 6 for Yes,
// 7 for No. With no X display it writes caption and text to standard error and returns 0.
int32_t show_message_box(const char* text, const char* caption, uint32_t type);

}  // namespace platform
