#pragma once

#include <chrono>
#include <memory>
#include <string>

typedef struct _XDisplay Display;

namespace clearway::e2e {

// Plays the person at the window: finds the game's top-level window by its title and sends it
// the X events a mouse, a keyboard and the window's close button would (pointer motion, left
// button press and release, keys, the window manager's delete request).
class XWindowDriver {
public:
    static std::unique_ptr<XWindowDriver> Connect(const std::string& display, std::string* error);
    ~XWindowDriver();
    XWindowDriver(const XWindowDriver&) = delete;
    XWindowDriver& operator=(const XWindowDriver&) = delete;

    // Waits for a mapped top-level window with this title.
    bool FindWindow(const std::string& title, std::chrono::milliseconds timeout);
    // A left click at window point (x, y).
    void Click(int x, int y);
    // A key pressed and let go, by its X key name ("Tab", "Return", "space", "Left"), with
    // Shift held around it when asked; the window is given the keyboard focus first.
    void Key(const std::string& name, bool shift = false);
    // What the close button of the window does.
    void RequestClose();

private:
    explicit XWindowDriver(Display* display) : display_(display) {}
    void Motion(int x, int y);
    void Button(int x, int y, bool press);
    void KeyEvent(unsigned int keycode, bool press, unsigned int state);

    Display* display_;
    unsigned long window_ = 0;
};

}  // namespace clearway::e2e
