#pragma once

#include <filesystem>
#include <string>

namespace levels {

/// Writes `text` to `path` through a temporary file in the same folder and a rename, so the file
/// at `path` is either the old one or the complete new one.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text,
                     std::string* error);

/// `relative` below `root`, shown as the game names it when `root` is the current folder.
std::filesystem::path UnderRoot(const std::string& root, const std::string& relative);

}  // namespace levels
