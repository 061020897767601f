#include "engine/io/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace engine {

bool TextFile::ReadAll(const std::string& path, std::string* out, std::string* error) {
    auto fail = [&](int code) {
        if (error) *error = "cannot read " + path + ": " + std::strerror(code);
        return false;
    };
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return fail(errno);

    std::string text;
    char buffer[16384];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    // A folder opens fine and fails here, with EISDIR.
    const int readError = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (readError != 0) return fail(readError);
    *out = std::move(text);
    return true;
}

}  // namespace engine
