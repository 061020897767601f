/*
 * Gives each log level its display name, with "Unknown" covering a value cast from outside the
 * enumerators.
 */
#include "engine/io/LogSink.h"

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Unknown";
}

LogSink::~LogSink() = default;

}  // namespace engine
