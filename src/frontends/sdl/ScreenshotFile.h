#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace frontend {

// Where screenshots go: one new file per shot, named by the local date and time it was taken and
// a counter ("clearway-20270101-093015-001.png"), so that shots of the same second, of earlier
// runs or of another copy of the game never replace each other.
class ScreenshotFile {
public:
    static std::string Name(const std::tm& when, int counter);

    // Writes `bytes` into a file of `dir` (created if missing) that did not exist before, named
    // for `when` and the first counter from `*counter` on whose name is free; `*counter` is left
    // one past the one used. Returns the path, or "" with `*error` when nothing was written.
    static std::string WriteNew(const std::string& dir, const std::tm& when, int* counter,
                                std::string_view bytes, std::string* error);
};

}  // namespace frontend
