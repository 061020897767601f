// Only built into the kill test when the desktop game and X11 are there.
#ifdef CLEARWAY_DESKTOP_GAME

#include "DesktopGame.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace clearway::soak {

// Runs a private X server for the game and lets a test act on the game's window in it. Start forks
// Xvfb, learns its display number through a pipe and connects; PressKey finds the window by title
// each time and sends it a key; the destructor disconnects and ends the server. On failure Start
// returns null with the reason in *error, so error must point to a string.
std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(std::string* error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        *error = "no pipe for Xvfb";
        return nullptr;
    }
    const pid_t server = ::fork();
    if (server < 0) {
        *error = "cannot fork Xvfb";
        return nullptr;
    }
    if (server == 0) {
        ::close(fds[0]);
        // Its notes about listeners it could not make go nowhere.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // With -displayfd, Xvfb picks a free display itself and writes its number and a newline to
        // this descriptor, which stays open across exec.
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x1024x24",
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // From here the object owns the child, so a failed return below also ends and reaps it through
    // the destructor.
    std::unique_ptr<VirtualDisplay> display(new VirtualDisplay());
    display->server_ = server;
    // Reading waits until the server reports: "99" and a newline give ":99". The parent's write
    // end is already closed, so a child that exits without writing ends the loop with number
    // empty.
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
        *error = "Xvfb did not come up (is it installed?)";
        return nullptr;
    }
    display->name_ = ":" + number;
    display->display_ = XOpenDisplay(display->name_.c_str());
    if (!display->display_) {
        *error = "cannot connect to Xvfb on " + display->name_;
        return nullptr;
    }
    // The game's window comes and goes with every kill, also between finding it and asking or
    // telling it something: the X error that costs is expected, and must not end the test (the
    // default handler exits).
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    return display;
}

VirtualDisplay::~VirtualDisplay() {
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        int status = 0;
        ::waitpid(server_, &status, 0);
    }
}

unsigned long VirtualDisplay::FindWindow(const std::string& title) {
    Window root = DefaultRootWindow(display_), parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Stays 0 when no direct child of the root both has this exact title and is viewable, which
    // PressKey takes as no window.
    Window found = 0;
    if (XQueryTree(display_, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            if (XFetchName(display_, children[i], &name) && name) {
                if (title == name && XGetWindowAttributes(display_, children[i], &attributes) &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                }
                XFree(name);
            }
        }
        if (children) XFree(children);
    }
    return found;
}

bool VirtualDisplay::PressKey(const std::string& title, char letter) {
    const Window window = FindWindow(title);
    if (!window) return false;
    const char name[2] = {letter, '\0'};
    XKeyEvent e{};
    e.display = display_;
    e.window = window;
    e.root = DefaultRootWindow(display_);
    e.same_screen = True;
    e.keycode = XKeysymToKeycode(display_, XStringToKeysym(name));
    e.time = CurrentTime;
    e.type = KeyPress;
    XSendEvent(display_, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&e));
    e.type = KeyRelease;
    XSendEvent(display_, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
    // Waits until the server has handled both events, so an error from a window gone meanwhile
    // arrives here. The result is true even then.
    XSync(display_, False);
    return true;
}

}  // namespace clearway::soak

#endif  // CLEARWAY_DESKTOP_GAME
