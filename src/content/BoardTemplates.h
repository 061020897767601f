#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/CatalogueSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/configs/BlockConfig.h"
#include "game/configs/LevelSortConfig.h"

namespace game {
class BoardController;
class BoardGenerator;
class DataManager;
class LevelParser;
}  // namespace game

namespace content {

// Sprite ids of the board (the desktop front end draws Assets/Sprites/<id>.svg): each kind of
// piece's are listed with it in game/configs/PieceKinds.h (the cell's floor, the saw's blade,
// the rotator's hub, arm and refusal ring); a tile's is completed by its skin and direction,
// "tile_<skin>_<direction>", skin 0 "Classic", 1 "Candy" or 2 "Night", direction one of "up",
// "left", "down", "right" (e.g. "tile_1_left"). Besides them:
//   "skin_<skin>_icon"          the skin picker's icon of that skin;
//   "board_hammer"              the hammer shown over the tile a hammer booster breaks.
// Particle effects (ParticleEffect::effect): "dust", "explosion", "blood".
// Every sprite is one cell (tileSize x tileSize) unless its template says otherwise.

/// Number of tile skins the game ships.
inline constexpr int kSkinCount = 3;

/// "tile_<skin>_<up|left|down|right>"; a direction outside 0..3 gives "tile_<skin>_none".
std::string TileSpriteId(int skin, int direction);
/// "skin_<skin>_icon".
std::string SkinIconSpriteId(int skin);

/// The skins, in skin-index order. Each has four sets; set d holds the skin's four direction
/// pictures in direction order, so entry d of set d (the one shown) is the picture of d.
std::vector<game::BlockConfig> BlockConfigs();

/// Trail colour per direction code (up coral, left gold, down green, right blue).
std::vector<engine::Color> TrailColors();

/// The piece templates. `tileSize` is the cell edge in board units.
engine::Template TileTemplate(float tileSize);
engine::Template SawTemplate(float tileSize);
engine::Template RotatorTemplate(float tileSize);
engine::Template RotatorArmTemplate(float tileSize);
engine::Template ExplosionTemplate();
/// The cell template, wired with the three piece templates above.
engine::Template CellTemplate(float tileSize);

struct BoardSetup {
    /// Cell edge in world units; configuration.
    float tileSize = 1.0f;
    /// World position of the board's centre.
    engine::Vec3 boardOrigin{};
    /// The catalogue file; empty means `AssetPath(game::LevelCatalogue::kPath)`.
    std::string cataloguePath;
    /// A catalogue already in memory, used instead of any file when set.
    std::shared_ptr<const game::LevelSortConfig> catalogue;
    /// When set, gives the catalogue (or null and the error) in place of reading the file here.
    CatalogueSource catalogueSource;
};

struct BoardObjects {
    engine::Ref<game::DataManager> dataManager;
    engine::Ref<game::BoardGenerator> boardGenerator;
    engine::Ref<game::BoardController> boardController;
    engine::Ref<game::LevelParser> levelParser;
    /// The ring a hint puts over a cell: inactive, for the in-game display to place.
    engine::Ref<engine::GameObject> hintMarker;
    /// False when the catalogue could not be loaded; the one error line has been logged and
    /// `dataManager->levelConfig` is null. Start-up should not go on to play.
    bool catalogueLoaded = false;
    std::string catalogueError;
};

/// Creates the objects "DataManager", "BoardGenerator", "BoardController" (with its inactive
/// "Hammer" child as `hammerObj` and its inactive "HintMarker" child) and "LevelParser",
/// loads the level catalogue into the data manager and wires the skins and templates. The game
/// controller's references to them are the caller's to set.
BoardObjects BuildBoard(engine::Scene& scene, const BoardSetup& setup);

}  // namespace content
