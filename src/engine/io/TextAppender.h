#pragma once

#include <string>
#include <string_view>

namespace engine {

// Appends lines to a text file, for records that only ever grow (event journals). Each line is
// written and flushed in one call, so what a crash leaves behind ends with a whole line.
class TextAppender {
public:
    // Appends `line` and a "\n" to the file at `path`, creating the file and any missing parent
    // folders. A line holding a line end of its own is refused, so a file stays one record per
    // line. On failure returns false and sets `*error` (when given) to a message naming the path
    // and the reason, such as "cannot append to data/a.jsonl: Permission denied".
    static bool AppendLine(const std::string& path, std::string_view line, std::string* error);
};

}  // namespace engine
