/*
 * Appends one record per call, opening and closing the file each time so that no handle or state
 * is kept between calls. The checks and the folder creation come before the open, so a refused
 * line leaves no new file behind.
 */
#include "engine/io/TextAppender.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

bool TextAppender::AppendLine(const std::string& path, std::string_view line, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = "cannot append to " + path + ": " + reason;
        return false;
    };
    if (line.find_first_of("\r\n") != std::string_view::npos) {
        return fail("the line holds a line end");
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) return fail(ec.message());
    }
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return fail(std::strerror(errno));

    // Joining the line and its end first lets a single fwrite carry the whole record.
    std::string record(line);
    record += '\n';
    const bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
    // Each error code is saved at once because the later calls may overwrite errno. Reporting
    // waits until after fclose, so a failed write or flush does not leak the handle.
    const int writeError = written ? 0 : errno;
    const bool flushed = std::fflush(file) == 0;
    const int flushError = flushed ? 0 : errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) return fail(std::strerror(writeError));
    if (!flushed) return fail(std::strerror(flushError));
    if (!closed) return fail(std::strerror(errno));
    return true;
}

}  // namespace engine
