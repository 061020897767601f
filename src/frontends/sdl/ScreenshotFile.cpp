#include "frontends/sdl/ScreenshotFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace frontend {

namespace {

// More shots than this in one second of one folder means something else is filling it.
constexpr int kMaxTries = 10000;

std::string Reason(const std::string& path) {
    return "cannot write " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string ScreenshotFile::Name(const std::tm& when, int counter) {
    char name[80];
    std::snprintf(name, sizeof name, "clearway-%04d%02d%02d-%02d%02d%02d-%03d.png",
                  when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min,
                  when.tm_sec, counter);
    return name;
}

std::string ScreenshotFile::WriteNew(const std::string& dir, const std::tm& when, int* counter,
                                     std::string_view bytes, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const int number = (*counter)++;
        const std::string path = (std::filesystem::path(dir) / Name(when, number)).string();
        // O_EXCL: the name is ours only if nobody had it, checked and taken in one step.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            if (error) *error = Reason(path);
            return "";
        }
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        const bool written = done == bytes.size() && ::fsync(fd) == 0;
        if (!written && error) *error = Reason(path);
        if (::close(fd) != 0 && written) {
            if (error) *error = Reason(path);
            std::filesystem::remove(path, ec);
            return "";
        }
        if (!written) {
            // A half-written picture is no screenshot; the name was new, so nothing else is lost.
            std::filesystem::remove(path, ec);
            return "";
        }
        return path;
    }
    if (error)
        *error = "cannot write a screenshot in " + dir + ": every name for this second is taken";
    return "";
}

}  // namespace frontend
