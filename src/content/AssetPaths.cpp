/*
 * Finds the folder that relative asset names are joined to, by trying candidates in a fixed order.
 * AssetRoot gathers the override, the environment variable and the executable's path, then leaves
 * the choice to FindAssetRoot, which depends only on its argument and the file system.
 */
#include "content/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "content/GameConfig.h"
#include "engine/io/ExecutablePath.h"

namespace content {

namespace fs = std::filesystem;

namespace {

std::string& Override() {
    static std::string root;
    return root;
}

bool HoldsAssets(const fs::path& dir) {
    // With an error_code, a folder that cannot be read counts as not holding the assets instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(dir / GameConfig::kPath, ec);
}

}  // namespace

std::string FindAssetRoot(const AssetSearch& search) {
    if (!search.root.empty()) return search.root;
    if (!search.environment.empty()) return search.environment;
    if (HoldsAssets(search.current)) return search.current;
    if (!search.executable.empty()) {
        const fs::path bin = fs::path(search.executable).parent_path();
        const fs::path installed = (bin / ".." / "share" / "clearway").lexically_normal();
        if (HoldsAssets(installed)) return installed.string();
        for (fs::path dir = bin; !dir.empty(); dir = dir.parent_path()) {
            if (HoldsAssets(dir)) return dir.string();
            // A root folder is its own parent, so without this the climb would never end.
            if (dir == dir.parent_path()) break;
        }
    }
    return search.current;
}

std::string AssetRoot() {
    AssetSearch search;
    search.root = Override();
    if (const char* environment = std::getenv("CLEARWAY_ASSET_DIR"))
        search.environment = environment;
    search.executable = engine::ExecutablePath();
    return FindAssetRoot(search);
}

void SetAssetRoot(std::string root) {
    Override() = std::move(root);
}

std::string AssetPath(const std::string& relative) {
    return AssetRoot() + "/" + relative;
}

}  // namespace content
