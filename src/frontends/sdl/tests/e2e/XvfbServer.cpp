/*
 * Launches Xvfb with the write end of a pipe, then blocks for up to about 30 seconds until a full
 * line with the display number arrives, which becomes the display name.
 */
#include "XvfbServer.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace clearway::e2e {

namespace {

std::string FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

}  // namespace

std::unique_ptr<XvfbServer> XvfbServer::Start(std::string* error) {
    const std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty()) {
        *error = "Xvfb is not installed (scripts/setup-deps installs the xvfb package)";
        return nullptr;
    }
    int fds[2];
    // Plain pipe() leaves close-on-exec unset, so the descriptor number given to -displayfd can
    // still be valid inside Xvfb.
    if (pipe(fds) != 0) {
        *error = "no pipe for -displayfd";
        return nullptr;
    }
    std::unique_ptr<XvfbServer> server(new XvfbServer());
    ChildProcess::Command command;
    command.program = xvfb;
    command.args = {
        "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
        "-noreset"};
    server->process_ = std::make_unique<ChildProcess>(command);
    // With this copy left open, read() would never see end-of-file if Xvfb exited early, and the
    // loop would run to its deadline.
    close(fds[1]);

    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The number may arrive in pieces, so only the newline proves it complete; the 200 ms poll
    // lets the deadline be rechecked.
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) > 0) {
            char buffer[32];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    close(fds[0]);
    const size_t end = text.find('\n');
    if (end == std::string::npos || end == 0) {
        *error = "Xvfb did not report a display number";
        return nullptr;
    }
    // For example, "99\n" gives end = 2 and the display ":99".
    server->display_ = ":" + text.substr(0, end);
    return server;
}

}  // namespace clearway::e2e
