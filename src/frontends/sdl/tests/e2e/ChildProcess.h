#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace clearway::e2e {

// A program started for a test: its own environment additions, stdout and stderr to files,
// inheriting the test's other open descriptors. The destructor kills it (by its pid) if it is
// still running.
class ChildProcess {
public:
    struct Command {
        std::string program;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;  // added to (or replacing in) the test's own
        std::string stdoutPath = "/dev/null";
        std::string stderrPath = "/dev/null";
    };

    explicit ChildProcess(const Command& command);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Sends `signal` while the process runs.
    void Signal(int signal) const;
    // The exit status (or 128 + signal) once it has ended within `timeout`; nothing if it still
    // runs.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool running();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace clearway::e2e
