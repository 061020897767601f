/*
 * Drives another program's window over its own X connection by building events by hand and sending
 * them straight to that window. FindWindow polls the display and stores the window id that the
 * other actions target, so it must succeed first. Clicks and keys are made of separate down and up
 * events with pauses between them, and XSync pushes each part to the server before the pause
 * starts.
 */
#include "XWindowDriver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>
#include <thread>

namespace clearway::e2e {

std::unique_ptr<XWindowDriver> XWindowDriver::Connect(const std::string& display,
                                                      std::string* error) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) {
        *error = "cannot connect to X display " + display;
        return nullptr;
    }
    return std::unique_ptr<XWindowDriver>(new XWindowDriver(d));
}

XWindowDriver::~XWindowDriver() {
    XCloseDisplay(display_);
}

bool XWindowDriver::FindWindow(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The body runs before the deadline is checked, so even a zero timeout gets one look at the
    // display.
    do {
        Window root = DefaultRootWindow(display_), parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, root, &root, &parent, &children, &count)) {
            // Stops at the first match. Once window_ is set, a later call skips the search and
            // returns true for the same window, whatever title it is given.
            for (unsigned int i = 0; i < count && !window_; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes;
                if (XFetchName(display_, children[i], &name) && name) {
                    // A window can have its title before it is mapped, so it must also be
                    // viewable; setting the keyboard focus on one that is not is an X error.
                    if (title == name && XGetWindowAttributes(display_, children[i], &attributes) &&
                        attributes.map_state == IsViewable) {
                        window_ = children[i];
                    }
                    XFree(name);
                }
            }
            if (children) XFree(children);
        }
        if (window_) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

void XWindowDriver::Motion(int x, int y) {
    XEvent e;
    // Fields not set below, such as the root coordinates and the subwindow, are sent as zero.
    std::memset(&e, 0, sizeof e);
    e.xmotion.type = MotionNotify;
    e.xmotion.display = display_;
    e.xmotion.window = window_;
    e.xmotion.root = DefaultRootWindow(display_);
    e.xmotion.time = CurrentTime;
    // Relative to the window's top-left corner, not to the screen.
    e.xmotion.x = x;
    e.xmotion.y = y;
    e.xmotion.same_screen = True;
    XSendEvent(display_, window_, True, PointerMotionMask, &e);
}

void XWindowDriver::Button(int x, int y, bool press) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xbutton.type = press ? ButtonPress : ButtonRelease;
    e.xbutton.display = display_;
    e.xbutton.window = window_;
    e.xbutton.root = DefaultRootWindow(display_);
    e.xbutton.time = CurrentTime;
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.button = Button1;
    // X reports the buttons as they were just before the event: none for the press, button 1 held
    // for the release.
    e.xbutton.state = press ? 0 : Button1Mask;
    e.xbutton.same_screen = True;
    XSendEvent(display_, window_, True, press ? ButtonPressMask : ButtonReleaseMask, &e);
}

void XWindowDriver::Click(int x, int y) {
    Motion(x, y);
    Button(x, y, true);
    // Without this the press could sit in Xlib's buffer during the pause and reach the game
    // together with the release.
    XSync(display_, False);
    // Press and release in separate frames of the game, as a finger would.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Motion(x, y);
    Button(x, y, false);
    XSync(display_, False);
}

void XWindowDriver::KeyEvent(unsigned int keycode, bool press, unsigned int state) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xkey.type = press ? KeyPress : KeyRelease;
    e.xkey.display = display_;
    e.xkey.window = window_;
    e.xkey.root = DefaultRootWindow(display_);
    e.xkey.time = CurrentTime;
    e.xkey.keycode = keycode;
    e.xkey.state = state;
    e.xkey.same_screen = True;
    XSendEvent(display_, window_, True, press ? KeyPressMask : KeyReleaseMask, &e);
}

void XWindowDriver::Key(const std::string& name, bool shift) {
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    // Events carry keycodes, not names, so the name is looked up in this display's keyboard
    // mapping.
    const unsigned int key = XKeysymToKeycode(display_, XStringToKeysym(name.c_str()));
    const unsigned int shiftKey = XKeysymToKeycode(display_, XK_Shift_L);
    // Shift goes down first with an empty state, since the state describes the moment before the
    // event. The key's own events then carry ShiftMask, and so does Shift's release.
    if (shift) KeyEvent(shiftKey, true, 0);
    KeyEvent(key, true, shift ? ShiftMask : 0);
    XSync(display_, False);
    // Down and up in separate frames of the game, as a finger on a key would.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    KeyEvent(key, false, shift ? ShiftMask : 0);
    if (shift) KeyEvent(shiftKey, false, ShiftMask);
    XSync(display_, False);
    // Keeps the next key press apart from this release when calls follow each other directly.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void XWindowDriver::RequestClose() {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    // The message has the form a window manager uses, so none has to be running. It is a request:
    // the game decides whether to quit, and callers must wait for its exit.
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the server delivers the event to the client that created the
    // window.
    XSendEvent(display_, window_, False, NoEventMask, &e);
    XSync(display_, False);
}

}  // namespace clearway::e2e
