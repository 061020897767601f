#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/configs/BlockConfig.h"
#include "game/configs/LevelSortConfig.h"

namespace game {

/// Holds the two catalogues, wired in content; no behaviour of its own.
class DataManager : public engine::Component {
public:
    /// The level catalogue; null when it could not be loaded.
    std::shared_ptr<const LevelSortConfig> levelConfig;
    /// The skins, indexed by `GameManager::blockSkinIndex`.
    std::vector<BlockConfig> blockConfigList;
};

}  // namespace game
