/*
 * Joins relative asset names to a root that is looked up anew on each call, so SetAssetRoot
 * affects later paths only.
 */
#include "content/AssetPaths.h"

#include <filesystem>

namespace content {

namespace {
std::string& Root() {
    static std::string root;
    return root;
}
}  // namespace

std::string AssetRoot() {
    if (!Root().empty()) return Root();
    if (std::filesystem::exists("Assets")) return ".";
#ifdef CLEARWAY_SOURCE_DIR
    return CLEARWAY_SOURCE_DIR;
#else
    return ".";
#endif
}

// An empty root brings back the lookup in AssetRoot.
void SetAssetRoot(std::string root) {
    Root() = std::move(root);
}

std::string AssetPath(const std::string& relative) {
    return AssetRoot() + "/" + relative;
}

}  // namespace content
