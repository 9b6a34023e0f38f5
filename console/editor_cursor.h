// INPUT's own cursor on graphics images, where frame production draws none: a block at the
// print position combined with the pixels by exclusive-or, so that drawing it a second time
// gives the pixels back.
#pragma once

#include <cstdint>

#include "screen/image_record.h"

namespace console {

// Program thread only; one per INPUT statement.
struct EditorCursor {
    bool drawn = false;
    // Where it was drawn, in pixels, and the value the pixels were combined with.
    int32_t x = 0, y = 0, width = 0, height = 0;
    uint32_t mask = 0;
};

// What editor_cursor_wait returns while nothing about the cursor changes by itself.
inline constexpr int32_t EditorCursorSteady = 1 << 30;

// While INPUT waits for a key: on a graphics image draws the cursor at the print position,
// or for a blinking cursor draws or removes it by the blink phase of `now_ms`. Returns how
// long the picture stays as it is (the time to the next blink change; a long time when
// nothing blinks, EditorCursorSteady).
int32_t editor_cursor_wait(EditorCursor& cursor, screen::ImageRecord& image, int64_t now_ms);

// Removes the cursor if it is drawn (before a key is handled).
void editor_cursor_hide(EditorCursor& cursor, screen::ImageRecord& image);

}  // namespace console
