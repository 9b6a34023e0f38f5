// XGetImage of a window's client area.
#include "screen_capture/window_capture.h"

#include <X11/Xutil.h>

namespace screen_capture {

bool capture_window(const std::string& display_name, unsigned long window, Capture& out,
                    std::string& error) {
    // An empty name passes null, so Xlib falls back to the DISPLAY environment variable.
    Display* display = XOpenDisplay(display_name.empty() ? nullptr : display_name.c_str());
    if (!display) {
        error = "cannot open display " + display_name;
        return false;
    }
    XWindowAttributes attributes;
    // The attributes give the client area's size. On this and every later failure the display is
    // closed before returning.
    if (!XGetWindowAttributes(display, window, &attributes)) {
        XCloseDisplay(display);
        error = "no such window";
        return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        error = "XGetImage failed (is the window fully on screen?)";
        return false;
    }
    out.width = attributes.width;
    out.height = attributes.height;
    // Each XGetPixel value is masked to its low 24 bits, the width of Capture's 0x00RRGGBB form.
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] =
                uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
    // The image is freed before the display connection that made it is closed.
    XDestroyImage(image);
    XCloseDisplay(display);
    return true;
}

}  // namespace screen_capture
