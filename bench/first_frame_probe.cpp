// Start-up measurement helper: starts a program and prints the milliseconds until its
// "Untitled" window shows its first non-black pixel (its first presented frame).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
// Spawns the program named by the first argument, with the rest as its arguments, then polls every
// millisecond for up to 20 seconds. Each poll searches the window tree for a window named
// "Untitled" and, once it is viewable, grabs its image one pixel in from each edge. It prints the
// milliseconds from spawn to the first pixel with non-zero colour bits, or -1 if none appears,
// then kills the child.
extern char** environ;
// Depth-first: returns the first window in tree order named "Untitled", or 0 when the subtree has
// none.
static Window find(Display* d, Window w) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) { bool m = !strcmp(name, "Untitled"); XFree(name); if (m) return w; }
    Window root, parent, *kids; unsigned n;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
    Window r = 0;
    for (unsigned i = 0; i < n && !r; ++i) r = find(d, kids[i]);
    if (kids) XFree(kids);
    return r;
}
// Returning 0 lets X errors pass, such as a window gone between search and grab, instead of Xlib's
// default handler ending the probe.
static int ignore(Display*, XErrorEvent*) { return 0; }
int main(int, char** argv) {
    Display* d = XOpenDisplay(nullptr);
    XSetErrorHandler(ignore);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid; posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ);
    double ms = -1;
    while (std::chrono::steady_clock::now() - t0 < std::chrono::seconds(20)) {
        Window w = find(d, DefaultRootWindow(d));
        if (w) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
                XImage* img = XGetImage(d, w, 1, 1, a.width - 2, a.height - 2, AllPlanes, ZPixmap);
                if (img) {
                    bool lit = false;
                    for (int y = 0; y < img->height && !lit; y += 1)
                        for (int x = 0; x < img->width && !lit; x += 1) lit = (XGetPixel(img, x, y) & 0xFFFFFF) != 0;
                    XDestroyImage(img);
                    if (lit) { ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(); break; }
                }
            }
        }
        usleep(1000);
    }
    printf("%.1f\n", ms);
    kill(pid, SIGKILL); waitpid(pid, nullptr, 0);
}
