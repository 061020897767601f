#pragma once

#include <string>

namespace content {

// Folder holding Assets/. The game is started from the repository root (so relative level
// paths hold); tools and tests built from this tree fall back to the source folder.
std::string AssetRoot();
void SetAssetRoot(std::string root);

// AssetRoot() + "/" + relative.
std::string AssetPath(const std::string& relative);

}  // namespace content
