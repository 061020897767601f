#pragma once

#include <string>

namespace engine {

class TextFile {
public:
    // Reads the whole file at `path` into `*out`, byte for byte. On failure returns false,
    // leaves `*out` alone and sets `*error` (when given) to a message naming the path and the
    // reason, such as "cannot read levels/a.json: No such file or directory".
    static bool ReadAll(const std::string& path, std::string* out, std::string* error);
};

}  // namespace engine
