/*
 * Reads whole files or open descriptors into memory under a byte limit, and replaces files by way
 * of a temporary neighbour. ReadAll checks what it opened and then hands the descriptor to
 * ReadStream, which does the reading for both. WriteAll writes, syncs, closes and renames in that
 * order, so a failure at any of these steps leaves the old file in place.
 */
#include "engine/io/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

bool TextFile::ReadAll(const std::string& path, std::string* out, std::string* error,
                       size_t maxBytes) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = "cannot read " + path + ": " + reason;
        return false;
    };
    // Non-blocking, so that opening a FIFO with no writer returns at once; the type test below
    // then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    // Closes the descriptor on every return below; ReadStream leaves that to its caller.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail(std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return fail("larger than the limit of " + std::to_string(maxBytes) + " bytes");
    }

    return ReadStream(fd, path, out, error, maxBytes);
}

bool TextFile::ReadStream(int fd, const std::string& name, std::string* out, std::string* error,
                          size_t maxBytes) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = "cannot read " + name + ": " + reason;
        return false;
    };
    // Collected here and moved out only at the end of input, so a failure halfway leaves the
    // caller's string untouched.
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (count == 0) break;
        // A regular file may grow while it is read; a stream may never end.
        if (text.size() + static_cast<size_t>(count) > maxBytes) {
            // Exactly maxBytes still passes: with a limit of 10 and 8 bytes held, 2 more fit and 3
            // fail.
            return fail("larger than the limit of " + std::to_string(maxBytes) + " bytes");
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    *out = std::move(text);
    return true;
}

bool TextFile::WriteAll(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string part = path + ".part";
    auto fail = [&](int code) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(code);
        ::unlink(part.c_str());
        return false;
    };
    const int fd =
        ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // Does not go through fail, which would unlink a ".part" entry this call never opened,
        // such as a symlink refused by O_NOFOLLOW.
        const int code = errno;
        if (error) *error = "cannot write " + path + ": " + std::strerror(code);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close may overwrite errno.
            const int code = errno;
            ::close(fd);
            return fail(code);
        }
        // write may take less than asked: if 4 of 10 bytes go, the next round starts at offset 4.
        done += static_cast<size_t>(count);
    }
    // Must precede the rename, or a power cut could leave the path naming a file whose data never
    // reached the disk.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    if (::close(fd) != 0) return fail(errno);
    if (::rename(part.c_str(), path.c_str()) != 0) return fail(errno);
    return true;
}

}  // namespace engine
