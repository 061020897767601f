#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/LogSink.h"

namespace engine {

struct LogLine {
    LogLevel level;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

// Keeps every line it receives, for tests. Texts are compared whole and exactly.
class CaptureLogSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    // Whether some line is exactly `text` (of any level, or of `level`).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    // How many lines are exactly `text`.
    std::size_t Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
