#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/io/InputLimits.h"

namespace engine {

class TextFile {
public:
    // Reads the whole regular file at `path` into `*out`, byte for byte. On failure returns
    // false, leaves `*out` alone and sets `*error` (when given) to a message naming the path and
    // the reason, such as "cannot read levels/a.json: No such file or directory". Anything but a
    // regular file (a folder, a FIFO, a device) is refused without reading from it, and so is a
    // file larger than `maxBytes`.
    static bool ReadAll(const std::string& path, std::string* out, std::string* error,
                        size_t maxBytes = InputLimits::kMaxFileBytes);
    // Reads the already open `fd` (standard input, say, which may be a pipe) to its end, as
    // ReadAll does, but stops with the error "cannot read <name>: larger than the limit ..." as
    // soon as more than `maxBytes` have come, so an endless stream costs no more than the limit.
    static bool ReadStream(int fd, const std::string& name, std::string* out, std::string* error,
                           size_t maxBytes = InputLimits::kMaxFileBytes);

    // Writes `bytes` as the whole file at `path`: into a new file beside it, synced, then renamed
    // over `path`, so that a failed write (a full disk, a file-size limit) leaves no partial file
    // and is reported, never taken for success. False with `*error` naming the path and reason.
    // With SIGXFSZ at its default the process dies at a file-size limit instead; the game
    // ignores that signal.
    static bool WriteAll(const std::string& path, std::string_view bytes, std::string* error);
};

}  // namespace engine
