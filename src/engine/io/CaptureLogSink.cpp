/*
 * Records log lines in memory in arrival order and answers questions about them. Every access to
 * the list happens under one mutex, so writers and readers may be on different threads.
 */
#include "engine/io/CaptureLogSink.h"

#include <algorithm>

namespace engine {

void CaptureLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it unlocked while further lines arrive.
std::vector<LogLine> CaptureLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> CaptureLogSink::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const LogLine& line : lines_) texts.push_back(line.text);
    return texts;
}

// Takes no lock here because Count takes it; std::mutex is not recursive, so locking twice would
// be an error.
bool CaptureLogSink::Contains(std::string_view text) const {
    return Count(text) != 0;
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    });
}

std::size_t CaptureLogSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
