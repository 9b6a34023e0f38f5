// Presentation of the newest software frame in the OpenGL window (window thread).
#pragma once

#include <cstdint>

namespace display {

void on_display();
void on_reshape(int width, int height);

// Between freeglut's passes: reads what our own connections saw (keys, exposure, the
// window's destruction) and asks for a redisplay when the picture is stale and the pacing
// allows. Returns how long the thread may wait for an event before it must look again: 0 at
// once (freeglut has work to do), -1 until something wakes it.
int32_t presentation_step();

}  // namespace display
