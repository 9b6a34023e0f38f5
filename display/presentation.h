// Presentation of the newest software frame in the OpenGL window (window thread).
#pragma once

namespace display {

void on_display();
void on_timer(int value);
void on_reshape(int width, int height);

}  // namespace display
