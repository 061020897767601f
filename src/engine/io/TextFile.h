#pragma once

#include <cstddef>
#include <string>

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
};

}  // namespace engine
