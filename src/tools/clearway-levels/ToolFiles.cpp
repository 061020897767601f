/*
 * Puts finished text on disk in one step and joins paths to a root folder. A failed write removes
 * its temporary file and leaves the target untouched.
 */
#include "ToolFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace levels {

namespace fs = std::filesystem;

bool WriteAtomically(const fs::path& path, const std::string& text, std::string* error) {
    // The process id keeps two running tools off each other's temporary: process 42 writes
    // a.json.tmp.42.
    const fs::path temp = path.string() + ".tmp." + std::to_string(::getpid());
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeErrno = errno;
    // Synced before the rename, so the new name does not come to stand for data still waiting to
    // reach the disk.
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        *error =
            "cannot write " + temp.string() + ": " + std::strerror(written ? errno : writeErrno);
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        *error = "cannot replace " + path.string() + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

fs::path UnderRoot(const std::string& root, const std::string& relative) {
    // No "./" is put in front of the name.
    return root == "." || root.empty() ? fs::path(relative) : fs::path(root) / relative;
}

}  // namespace levels
