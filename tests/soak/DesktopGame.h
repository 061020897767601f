#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

typedef struct _XDisplay Display;

namespace clearway::soak {

// A virtual X display of the kill test's own, for the desktop game: Xvfb picks a free display
// number (-displayfd), and the test talks to it as an X client to press keys in the game's
// window.
class VirtualDisplay {
public:
    // Null with `*error` when Xvfb cannot be started or reached.
    static std::unique_ptr<VirtualDisplay> Start(std::string* error);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N".
    const std::string& name() const { return name_; }
    // Presses and releases the key of `letter` ('g') in the mapped window titled `title`; false
    // while there is none (the game has not opened it yet).
    bool PressKey(const std::string& title, char letter);

private:
    VirtualDisplay() = default;
    unsigned long FindWindow(const std::string& title);

    pid_t server_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

}  // namespace clearway::soak
