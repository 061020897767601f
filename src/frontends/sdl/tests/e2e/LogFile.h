#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace clearway::e2e {

class ChildProcess;

// The log file a running game writes, read again on every poll.
class LogFile {
public:
    explicit LogFile(std::string path) : path_(std::move(path)) {}

    std::vector<std::string> Lines() const;
    // Lines containing `text`.
    size_t Count(const std::string& text) const;
    // Waits for the `occurrence`-th line containing `text` and returns it; gives up early when
    // `process` (if given) has ended.
    std::optional<std::string> WaitFor(const std::string& text, std::chrono::milliseconds timeout,
                                       ChildProcess* process = nullptr,
                                       size_t occurrence = 1) const;
    // Everything, for failure messages.
    std::string Text() const;

private:
    std::string path_;
};

}  // namespace clearway::e2e
