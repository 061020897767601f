#pragma once

#include <memory>
#include <string>

#include "ChildProcess.h"

namespace clearway::e2e {

// A virtual X display of the test's own: Xvfb picks a free display number and tells it through
// -displayfd, so tests running side by side never collide.
class XvfbServer {
public:
    // Null with `*error` when Xvfb is not installed or does not come up.
    static std::unique_ptr<XvfbServer> Start(std::string* error);

    // ":N".
    const std::string& display() const { return display_; }

private:
    XvfbServer() = default;
    std::unique_ptr<ChildProcess> process_;
    std::string display_;
};

}  // namespace clearway::e2e
