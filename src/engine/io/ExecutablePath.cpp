/*
 * Asks Linux's /proc link for the running binary; on other platforms, or when the lookup fails,
 * the answer is empty.
 */
#include "engine/io/ExecutablePath.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::string ExecutablePath() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.is_absolute()) return exe.string();
#endif
    return {};
}

}  // namespace engine
