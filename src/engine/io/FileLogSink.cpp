/*
 * Appends formatted log lines to a file that stays open for the life of the sink.
 */
#include "engine/io/FileLogSink.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::shared_ptr<FileLogSink> FileLogSink::Open(const std::string& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        if (error) *error = "cannot open log file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it. It runs only after fopen
    // succeeded, so the destructor and Write can rely on a non-null file.
    return std::shared_ptr<FileLogSink>(new FileLogSink(path, file));
}

FileLogSink::FileLogSink(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {}

FileLogSink::~FileLogSink() {
    std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    std::string line;
    line.reserve(text.size() + 12);
    line.append("[").append(LogLevelName(level)).append("] ").append(text).append("\n");
    // The line is built before locking, so threads wait only for the write and flush.
    std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

}  // namespace engine
