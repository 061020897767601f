/*
 * Fans each logged line out to a process-wide list of shared sinks. Info, Warning and Error only
 * pick the level; Write copies the list under the registry's mutex and then calls the copies in
 * order. Adding, removing and clearing take the same mutex.
 */
#include "engine/io/Log.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

Registry& GetRegistry() {
    // Built on first use, so logging from another file's static initialiser finds a ready
    // registry; C++ makes this construction thread-safe.
    static Registry registry;
    return registry;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    Registry& registry = GetRegistry();
    // Sinks are called outside the lock, so a sink may log or change the sinks itself.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(registry.mutex);
        if (registry.sinks.empty()) return;
        // The copied pointers keep each sink alive through the loop below, so one removed
        // meanwhile may still receive this line.
        sinks = registry.sinks;
    }
    for (const auto& sink : sinks) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (std::find(registry.sinks.begin(), registry.sinks.end(), sink) == registry.sinks.end()) {
        registry.sinks.push_back(std::move(sink));
    }
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase(registry.sinks, sink);
}

void Log::ClearSinks() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sinks.clear();
}

}  // namespace engine
