// Message boxes on X11: a small modal dialog drawn with Xlib on a display connection of
// its own, so it runs on the calling thread while the window thread keeps its connection.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/message_box.h"
#include "platform/private/message_box_model.h"
#include "platform/x_errors.h"

namespace platform {

namespace {

// The classic dialog face: light grey with black text.
constexpr unsigned long FaceRgb = 0xD4D0C8;
constexpr unsigned long TextRgb = 0x000000;
constexpr unsigned long ShadowRgb = 0x808080;

unsigned long pixel_of(Display* d, unsigned long rgb, unsigned long fallback) {
    XColor color{};
    color.red = uint16_t(((rgb >> 16) & 0xFF) * 0x101);
    color.green = uint16_t(((rgb >> 8) & 0xFF) * 0x101);
    color.blue = uint16_t((rgb & 0xFF) * 0x101);
    if (!XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &color)) return fallback;
    return color.pixel;
}

// "fixed" is the core font every X server has; the rest are fallbacks for odd font paths.
XFontStruct* load_font(Display* d) {
    for (const char* name : {"fixed", "-misc-fixed-medium-r-normal--13-*", "6x13", "*"})
        if (XFontStruct* font = XLoadQueryFont(d, name)) return font;
    return nullptr;
}

void set_atom_list(Display* d, Window w, const char* property,
                   std::initializer_list<const char*> names) {
    std::vector<Atom> atoms;
    for (const char* name : names) atoms.push_back(XInternAtom(d, name, False));
    XChangeProperty(d, w, XInternAtom(d, property, False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms.data()), int(atoms.size()));
}

class Dialog {
public:
    Dialog(Display* d, const char* text, const char* caption, uint32_t type);
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Shows the box and handles its events until a button is chosen.
    int32_t run();

private:
    int text_width(const std::string& s) const {
        return font_ ? XTextWidth(font_, s.c_str(), int(s.size()))
                     : int(s.size()) * 6;  // 6x13 cells without a font
    }
    void set_properties(const char* caption);
    void on_event(XEvent& event);
    // Another client destroyed the box: no event of it will ever come again.
    void on_window_gone();
    void draw();
    void draw_button(size_t i);

    Display* d_;
    Window window_ = 0;  // 0 once the window is gone
    GC gc_ = nullptr;
    XFontStruct* font_ = nullptr;
    int ascent_ = 11, descent_ = 2;  // of the 6x13 "fixed" font, should no font load
    bool system_modal_;
    DialogState state_;
    DialogLayout layout_;
    std::vector<std::string> lines_;
    int pressed_ = -1;  // button held down with the mouse
    Atom wm_protocols_, wm_delete_window_;
    unsigned long face_, text_, shadow_;
};

Dialog::Dialog(Display* d, const char* text, const char* caption, uint32_t type)
    : d_(d), system_modal_((type & SystemModal) != 0), state_(dialog_start(type)) {
    const int screen = DefaultScreen(d_);
    font_ = load_font(d_);
    lines_ = dialog_lines(text);
    std::vector<int> widths;
    for (const std::string& line : lines_) widths.push_back(text_width(line));
    int widest_label = 0;
    for (int32_t answer : state_.buttons)
        widest_label = std::max(widest_label, text_width(button_label(answer)));
    if (font_) {
        ascent_ = font_->ascent;
        descent_ = font_->descent;
    }
    layout_ = dialog_layout(widths, ascent_, descent_, widest_label, state_.buttons.size());

    face_ = pixel_of(d_, FaceRgb, WhitePixel(d_, screen));
    text_ = pixel_of(d_, TextRgb, BlackPixel(d_, screen));
    shadow_ = pixel_of(d_, ShadowRgb, BlackPixel(d_, screen));
    wm_protocols_ = XInternAtom(d_, "WM_PROTOCOLS", False);
    wm_delete_window_ = XInternAtom(d_, "WM_DELETE_WINDOW", False);

    const int left = std::max(0, (DisplayWidth(d_, screen) - layout_.width) / 2);
    const int top = std::max(0, (DisplayHeight(d_, screen) - layout_.height) / 2);
    window_ = XCreateSimpleWindow(d_, RootWindow(d_, screen), left, top, unsigned(layout_.width),
                                  unsigned(layout_.height), 1, text_, face_);
    XSelectInput(d_, window_,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                     StructureNotifyMask | VisibilityChangeMask);
    x_connection_add(d_, XConnectionRole::Dialog, window_);
    gc_ = XCreateGC(d_, window_, 0, nullptr);
    if (font_) XSetFont(d_, gc_, font_->fid);
    set_properties(caption);
}

Dialog::~Dialog() {
    if (gc_) XFreeGC(d_, gc_);
    if (window_) XDestroyWindow(d_, window_);
    if (font_) XFreeFont(d_, font_);
    XSync(d_, False);
    x_connection_remove(d_);
}

void Dialog::set_properties(const char* caption) {
    XStoreName(d_, window_, caption);
    XChangeProperty(d_, window_, XInternAtom(d_, "_NET_WM_NAME", False),
                    XInternAtom(d_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption), int(std::strlen(caption)));
    XClassHint class_hint{const_cast<char*>("message_box"), const_cast<char*>("MessageBox")};
    XSetClassHint(d_, window_, &class_hint);

    // A fixed-size box where we put it.
    XSizeHints size{};
    size.flags = PPosition | PSize | PMinSize | PMaxSize;
    size.width = size.min_width = size.max_width = layout_.width;
    size.height = size.min_height = size.max_height = layout_.height;
    XSetWMNormalHints(d_, window_, &size);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(d_, window_, &hints);
    XSetWMProtocols(d_, window_, &wm_delete_window_, 1);

    set_atom_list(d_, window_, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DIALOG"});
    if (system_modal_) {
        // Window managers keep such a box above every other window: a dialog transient for
        // the root window belongs to no single application, and _NET_WM_STATE asks for it.
        XSetTransientForHint(d_, window_, RootWindow(d_, DefaultScreen(d_)));
        set_atom_list(d_, window_, "_NET_WM_STATE", {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_MODAL"});
    }
}

int32_t Dialog::run() {
    XMapRaised(d_, window_);
    while (state_.answer == 0) {
        // Errors arrive among the events. One that says the window is gone ends the box,
        // which XNextEvent alone would not: it would wait for an event that never comes.
        if (x_connection_window_lost(d_)) {
            on_window_gone();
        } else if (XPending(d_) > 0) {
            XEvent event;
            XNextEvent(d_, &event);
            on_event(event);
        } else {
            pollfd connection{ConnectionNumber(d_), POLLIN, 0};
            poll(&connection, 1, -1);
        }
    }
    return state_.answer;
}

void Dialog::on_window_gone() {
    window_ = 0;
    dialog_close_request(state_);
}

void Dialog::on_event(XEvent& event) {
    switch (event.type) {
        case DestroyNotify:
            if (event.xdestroywindow.window == window_) on_window_gone();
            break;
        case MapNotify: {
            // Take the keyboard at once, as a box that asks something must. Setting the focus
            // on a window that is not viewable is an X error, so look first.
            XWindowAttributes attributes;
            if (XGetWindowAttributes(d_, window_, &attributes) &&
                attributes.map_state == IsViewable)
                XSetInputFocus(d_, window_, RevertToParent, CurrentTime);
            break;
        }
        case Expose:
            if (event.xexpose.count == 0) draw();
            break;
        case KeyPress: {
            char buffer[8];
            KeySym keysym = NoSymbol;
            XLookupString(&event.xkey, buffer, sizeof buffer, &keysym, nullptr);
            const size_t focused = state_.focused;
            dialog_key(state_, keysym, (event.xkey.state & ShiftMask) != 0);
            if (state_.focused != focused) draw();
            break;
        }
        case ButtonPress:
            if (event.xbutton.button == Button1) {
                pressed_ = button_at(layout_, event.xbutton.x, event.xbutton.y);
                if (pressed_ >= 0) state_.focused = size_t(pressed_);
                draw();
            }
            break;
        case ButtonRelease:
            if (event.xbutton.button == Button1 && pressed_ >= 0) {
                // A click counts only when released over the button it started on.
                if (button_at(layout_, event.xbutton.x, event.xbutton.y) == pressed_)
                    state_.answer = state_.buttons[size_t(pressed_)];
                pressed_ = -1;
                draw();
            }
            break;
        case ClientMessage:
            if (event.xclient.message_type == wm_protocols_ &&
                Atom(event.xclient.data.l[0]) == wm_delete_window_)
                dialog_close_request(state_);
            break;
        case VisibilityNotify:
            // Without a window manager nobody else keeps a system-modal box on top.
            if (system_modal_ && event.xvisibility.state != VisibilityUnobscured)
                XRaiseWindow(d_, window_);
            break;
        default:
            break;
    }
}

void Dialog::draw() {
    XClearWindow(d_, window_);
    XSetForeground(d_, gc_, text_);
    int baseline = layout_.first_baseline;
    for (const std::string& line : lines_) {
        XDrawString(d_, window_, gc_, layout_.text_left, baseline, line.c_str(), int(line.size()));
        baseline += layout_.line_height;
    }
    for (size_t i = 0; i < state_.buttons.size(); ++i) draw_button(i);
    XFlush(d_);
}

void Dialog::draw_button(size_t i) {
    const Rect& r = layout_.buttons[i];
    const bool pressed = pressed_ == int(i);
    const int shift = pressed ? 1 : 0;
    XSetLineAttributes(d_, gc_, 1, LineSolid, CapButt, JoinMiter);
    // A sunken shadow along the bottom and right edges, the outline, and for the focused
    // button a second outline and a dotted focus rectangle around the label.
    XSetForeground(d_, gc_, shadow_);
    if (!pressed) {
        XDrawLine(d_, window_, gc_, r.x + 1, r.y + r.height - 2, r.x + r.width - 2,
                  r.y + r.height - 2);
        XDrawLine(d_, window_, gc_, r.x + r.width - 2, r.y + 1, r.x + r.width - 2,
                  r.y + r.height - 2);
    }
    XSetForeground(d_, gc_, text_);
    XDrawRectangle(d_, window_, gc_, r.x, r.y, unsigned(r.width - 1), unsigned(r.height - 1));
    if (i == state_.focused) {
        XDrawRectangle(d_, window_, gc_, r.x - 1, r.y - 1, unsigned(r.width + 1),
                       unsigned(r.height + 1));
        XSetLineAttributes(d_, gc_, 1, LineOnOffDash, CapButt, JoinMiter);
        XDrawRectangle(d_, window_, gc_, r.x + 4, r.y + 4, unsigned(r.width - 9),
                       unsigned(r.height - 9));
        XSetLineAttributes(d_, gc_, 1, LineSolid, CapButt, JoinMiter);
    }
    const std::string label = button_label(state_.buttons[i]);
    const int x = r.x + (r.width - text_width(label)) / 2 + shift;
    const int y = r.y + (r.height + ascent_ - descent_) / 2 + shift;
    XDrawString(d_, window_, gc_, x, y, label.c_str(), int(label.size()));
}

}  // namespace

int32_t show_message_box(const char* text, const char* caption, uint32_t type) {
    if (!text) text = "";
    if (!caption) caption = "";
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "%s\n%s\n", caption, text);
        std::fflush(stderr);
        return 0;
    }
    int32_t answer;
    {
        Dialog dialog(d, text, caption, type);
        answer = dialog.run();
    }
    XCloseDisplay(d);
    return answer;
}

}  // namespace platform
