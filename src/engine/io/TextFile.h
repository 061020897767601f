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

    // Writes `bytes` as the whole file at `path`: into a new file beside it, synced, then renamed
    // over `path`, so that a failed write (a full disk, a file-size limit) leaves no partial file
    // and is reported, never taken for success. False with `*error` naming the path and reason.
    // With SIGXFSZ at its default the process dies at a file-size limit instead; the game
    // ignores that signal.
    static bool WriteAll(const std::string& path, std::string_view bytes, std::string* error);
};

}  // namespace engine
