#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/io/LogSink.h"

namespace engine {

// Appends each line to a file as "[Level] text", flushed at once so a crash keeps the last lines.
class FileLogSink : public LogSink {
public:
    // Opens `path` for appending, creating the file if missing. Returns null and sets `*error`
    // (when given) if it cannot be opened.
    static std::shared_ptr<FileLogSink> Open(const std::string& path, std::string* error);

    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    const std::string& Path() const { return path_; }

private:
    FileLogSink(std::string path, std::FILE* file);

    std::mutex mutex_;
    std::string path_;
    std::FILE* file_;
};

}  // namespace engine
