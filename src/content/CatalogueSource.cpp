#include "content/CatalogueSource.h"

#include <future>

#include "content/AssetPaths.h"
#include "game/configs/LevelCatalogue.h"
#include "game/configs/LevelSortConfig.h"

namespace content {

CatalogueSource ReadCatalogueInBackground(std::function<void()> afterRead) {
    struct Read {
        std::shared_ptr<game::LevelSortConfig> levels;
        std::string error;
    };
    // Shared, so the source stays copyable as a std::function must be.
    auto read = std::make_shared<std::future<Read>>(
        std::async(std::launch::async, [afterRead = std::move(afterRead)] {
            Read out;
            out.levels =
                game::LevelCatalogue::Load(AssetPath(game::LevelCatalogue::kPath), &out.error);
            if (afterRead) afterRead();
            return out;
        }));
    return [read](std::string* error) {
        Read out = read->get();
        if (error) *error = out.error;
        return out.levels;
    };
}

CatalogueSource ReadCatalogueNow() {
    auto error = std::make_shared<std::string>();
    std::shared_ptr<game::LevelSortConfig> levels =
        game::LevelCatalogue::Load(AssetPath(game::LevelCatalogue::kPath), error.get());
    return [levels, error](std::string* out) {
        if (out) *out = *error;
        return levels;
    };
}

}  // namespace content
