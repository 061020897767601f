/*
 * Builds the board's objects in code. BuildBoard creates the objects a level needs from the start
 * and gives the generator a cell template; the other builders return closures that create one
 * object tree under a given parent each time they run. Templates nest: a cell holds those of the
 * tile, saw and rotator, a tile holds the explosion's, and each rotator hand holds the arm's, so
 * an inner piece exists only once its own template is run. Each sized closure copies the cell
 * edge, so it does not depend on the setup it came from. Direction codes 0 to 3 index names,
 * pictures, colours and hands alike.
 */
#include "content/BoardTemplates.h"

#include <array>

#include "content/AssetPaths.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/configs/LevelCatalogue.h"
#include "game/configs/PieceKinds.h"
#include "game/items/RotatorElement.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/managers/LevelParser.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

// The position in this array is the direction code. TrailColors and PoseOfHand follow the same
// order, so a change here has to be made there too.
constexpr std::array<const char*, 4> kDirectionNames{"up", "left", "down", "right"};

// Drawing order on the board: floor, arms, pieces, hub, markers; effects draw above all.
constexpr int kCellOrder = 0;
constexpr int kArmOrder = 1;
// Just under the pieces, so a tile's picture covers the start of its own trail.
constexpr int kTrailOrder = 2;
// Shared by tile pictures and saw blades.
constexpr int kPieceOrder = 3;
constexpr int kHubOrder = 4;
// Shared by the rotator's refusal ring, the hammer and the hint's ring.
constexpr int kMarkerOrder = 5;
constexpr int kEffectOrder = 10;

// Hands the renderer back for templates that keep a reference to it, as the tile does; the others
// ignore it.
engine::SpriteRenderer* AddSprite(GameObject* obj, std::string sprite, engine::Vec2 size,
                                  int order) {
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->size = size;
    renderer->sortingOrder = order;
    return renderer;
}

engine::ParticleEffect* AddEffect(GameObject* obj, std::string effect, float duration,
                                  Color color) {
    auto* particles = obj->AddComponent<engine::ParticleEffect>();
    particles->effect = std::move(effect);
    particles->duration = duration;
    particles->color = color;
    particles->sortingOrder = kEffectOrder;
    return particles;
}

// Hand d is turned so that its local -x axis points along direction d, and its origin sits over
// node 1, one cell from the hub.
struct HandPose {
    engine::Vec3 position;
    float rotation;
};
// Example for direction 0 with an edge of 1: the hand sits at (0, 1), and a turn of -90 degrees
// takes its local (-1, 0) to (0, 1), which is up. The default case is direction 3, right, but
// takes any other code as well; the one caller passes 0 to 3.
HandPose PoseOfHand(int direction, float tileSize) {
    switch (direction) {
        case 0:
            return {{0, tileSize, 0}, -90.0f};
        case 1:
            return {{-tileSize, 0, 0}, 0.0f};
        case 2:
            return {{0, -tileSize, 0}, 90.0f};
        default:
            return {{tileSize, 0, 0}, 180.0f};
    }
}

}  // namespace

// The direction is checked before it indexes the names, so -1 or 4 gives "none" instead of reading
// outside the array. The skin is not checked and goes into the id as given.
std::string TileSpriteId(int skin, int direction) {
    const char* name = direction >= 0 && direction < 4 ? kDirectionNames[direction] : "none";
    return game::kTileKind.sprites[0] + std::to_string(skin) + "_" + name;
}

std::string SkinIconSpriteId(int skin) {
    return "skin_" + std::to_string(skin) + "_icon";
}

// The four sets of a skin are copies of one set, so the picture depends on the entry and not on
// the set it is taken from. With 3 skins that makes 3 x 4 x 4 = 48 ids.
std::vector<game::BlockConfig> BlockConfigs() {
    std::vector<game::BlockConfig> skins;
    for (int skin = 0; skin < kSkinCount; ++skin) {
        game::BlockSet set;
        for (int d = 0; d < 4; ++d) set.directionSprite.push_back(TileSpriteId(skin, d));
        game::BlockConfig config;
        config.blockSetList.assign(4, set);
        skins.push_back(std::move(config));
    }
    return skins;
}

// Kept in direction-code order, since the colours carry no key of their own and the tile template
// copies them as they stand.
std::vector<Color> TrailColors() {
    return {Color::FromHex(0xFF6B5A), Color::FromHex(0xFFC93C), Color::FromHex(0x3CCB7F),
            Color::FromHex(0x4C8DFF)};
}

engine::Template ExplosionTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Explosion", parent);
        AddEffect(root, "explosion", 0.5f, Color::FromHex(0xFFC93C));
        return root;
    };
}

// The collider and trail sit on the root with the tile component, while the picture and the dust
// are children. Sizes follow the cell edge: at an edge of 2 the trail is 0.7 wide and the collider
// 2 x 2.
engine::Template TileTemplate(float tileSize) {
    return [tileSize](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject(game::kTileKind.objectName, parent);
        root->SetTag(game::kTileTag);
        auto* collider = root->AddComponent<engine::BoxCollider2D>();
        collider->size = {tileSize, tileSize};
        auto* trail = root->AddComponent<engine::TrailRenderer>();
        trail->width = 0.35f * tileSize;
        trail->time = 0.25f;
        trail->sortingOrder = kTrailOrder;

        // The picture sits on a child so that the bump shake can move it alone.
        GameObject* picture = scene.CreateObject("Sprite", root);
        // Skin 0 facing up is only a starting picture: the template knows the cell edge, but
        // neither the piece's direction nor the chosen skin. The tile keeps this renderer, through
        // which the picture can be changed.
        auto* sprite = AddSprite(picture, TileSpriteId(0, 0), {tileSize, tileSize}, kPieceOrder);
        GameObject* dust = scene.CreateObject("Dust", root);
        auto* dustVfx = AddEffect(dust, "dust", 0.4f, Color::FromHex(0xF7F4EE));

        auto* tile = root->AddComponent<game::TileElement>();
        tile->tileSprite = sprite;
        tile->trailRenderer = trail;
        static const std::vector<Color> colours = TrailColors();  // made once, not per tile
        tile->trailColorArr.assign(colours.begin(), colours.end());
        tile->dustVfx = dustVfx;
        // Unlike the dust, which is created with each tile, the explosion is stored as a template
        // and costs no object until it is run.
        tile->explosionVfx = ExplosionTemplate();
        return root;
    };
}

// The blade and the blood are siblings, so turning or moving `sawRoot` leaves the effect where it
// is. Unlike the tile and the rotator, the saw gets no collider here.
engine::Template SawTemplate(float tileSize) {
    return [tileSize](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject(game::kSawKind.objectName, parent);
        root->SetTag(game::kSawTag);
        GameObject* blade = scene.CreateObject("Blade", root);
        AddSprite(blade, game::kSawKind.sprites[0], {0.9f * tileSize, 0.9f * tileSize},
                  kPieceOrder);
        GameObject* blood = scene.CreateObject("Blood", root);
        auto* bloodVfx = AddEffect(blood, "blood", 0.5f, Color::FromHex(0xFF3B3B));

        auto* saw = root->AddComponent<game::SawElement>();
        saw->sawRoot = blade;
        saw->bloodVfx = bloodVfx;
        return root;
    };
}

// One arm is a cell long, the same length as the `handDistance` each hand is given; change the two
// together.
engine::Template RotatorArmTemplate(float tileSize) {
    return [tileSize](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Arm", parent);
        AddSprite(root, game::kRotatorKind.sprites[1], {tileSize, 0.3f * tileSize}, kArmOrder);
        return root;
    };
}

// The rotator component is added before the hands are built because each hand stores a pointer to
// it as its parent.
engine::Template RotatorTemplate(float tileSize) {
    return [tileSize](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject(game::kRotatorKind.objectName, parent);
        root->SetTag(game::kRotatorTag);
        auto* collider = root->AddComponent<engine::BoxCollider2D>();
        collider->size = {tileSize, tileSize};
        auto* rotator = root->AddComponent<game::RotatorElement>();

        GameObject* hub = scene.CreateObject("Hub", root);
        AddSprite(hub, game::kRotatorKind.sprites[0], {0.8f * tileSize, 0.8f * tileSize},
                  kHubOrder);
        GameObject* wrong = scene.CreateObject("Wrong", root);
        AddSprite(wrong, game::kRotatorKind.sprites[2], {tileSize, tileSize}, kMarkerOrder);
        // Starts hidden; the rotator reaches it through `rotWrong`.
        wrong->SetActive(false);
        rotator->rotWrong = wrong;

        GameObject* handRoot = scene.CreateObject("Hands", root);
        rotator->mainHandRoot = handRoot;
        // Hands are appended in direction order, so entry d of `rootHandList` is the hand for
        // direction d. All four are made whatever the level holds, but without arms: each gets
        // only the arm's template.
        for (int d = 0; d < 4; ++d) {
            GameObject* handObj =
                scene.CreateObject(std::string("Hand_") + kDirectionNames[d], handRoot);
            const HandPose pose = PoseOfHand(d, tileSize);
            handObj->transform().SetLocalPosition(pose.position);
            handObj->transform().SetLocalRotation(pose.rotation);
            auto* hand = handObj->AddComponent<game::RotatorHand>();
            hand->parentElement = rotator;
            hand->handPrefab = RotatorArmTemplate(tileSize);
            hand->handDistance = tileSize;
            rotator->rootHandList.emplace_back(hand);
        }
        return root;
    };
}

// Building the three piece templates for every cell is cheap, as each is a closure around one
// float; no piece is created with the cell.
engine::Template CellTemplate(float tileSize) {
    return [tileSize](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject(game::kCellKind.objectName, parent);
        AddSprite(root, game::kCellKind.sprites[0], {tileSize, tileSize}, kCellOrder);
        auto* cell = root->AddComponent<game::TileHolder>();
        cell->tilePrefab = TileTemplate(tileSize);
        cell->sawPrefab = SawTemplate(tileSize);
        cell->rotatorPrefab = RotatorTemplate(tileSize);
        return root;
    };
}

BoardObjects BuildBoard(Scene& scene, const BoardSetup& setup) {
    BoardObjects out;
    // Lives until the function returns, so every object and field below is set up inside the
    // scope.
    Scene::BuildScope scope(scene);

    GameObject* dataObj = scene.CreateObject("DataManager");
    auto* data = dataObj->AddComponent<game::DataManager>();
    data->blockConfigList = BlockConfigs();
    // Used only when neither a catalogue nor a source is given.
    const std::string path =
        setup.cataloguePath.empty() ? AssetPath(game::LevelCatalogue::kPath) : setup.cataloguePath;
    std::shared_ptr<const game::LevelSortConfig> catalogue;
    // The catalogue in memory wins over the source, and the source over the file. Only the last
    // two can fail, and both report through `catalogueError`.
    if (setup.catalogue) {
        catalogue = setup.catalogue;
    } else if (setup.catalogueSource) {
        catalogue = setup.catalogueSource(&out.catalogueError);
    } else {
        catalogue = game::LevelCatalogue::Load(path, &out.catalogueError);
    }
    if (catalogue) {
        data->levelConfig = std::move(catalogue);
        out.catalogueLoaded = true;
    } else {
        // A failed load does not stop the build: the remaining objects are still created and
        // returned, so the caller has to look at `catalogueLoaded` before starting play.
        engine::Log::Error(out.catalogueError);
    }

    GameObject* generatorObj = scene.CreateObject("BoardGenerator");
    generatorObj->transform().SetLocalPosition(setup.boardOrigin);
    auto* generator = generatorObj->AddComponent<game::BoardGenerator>();
    generator->tileSize = setup.tileSize;
    // The template fixes the edge when it is made. Changing the generator's `tileSize` later would
    // not resize the cells it creates, so both are set from the same value here.
    generator->tileHolderPrefab = CellTemplate(setup.tileSize);

    GameObject* controllerObj = scene.CreateObject("BoardController");
    auto* controller = controllerObj->AddComponent<game::BoardController>();
    GameObject* hammer = scene.CreateObject("Hammer", controllerObj);
    AddSprite(hammer, "board_hammer", {setup.tileSize, setup.tileSize}, kMarkerOrder);
    hammer->SetActive(false);
    controller->hammerObj = hammer;
    // The hint's ring stands a little outside the cell it names, over the pieces.
    GameObject* hintMarker = scene.CreateObject("HintMarker", controllerObj);
    // At an edge of 1 the ring is 1.2 wide and reaches 0.1 past the cell on each side.
    AddSprite(hintMarker, "hint_ring", {setup.tileSize * 1.2f, setup.tileSize * 1.2f},
              kMarkerOrder);
    hintMarker->SetActive(false);

    GameObject* parserObj = scene.CreateObject("LevelParser");
    auto* parser = parserObj->AddComponent<game::LevelParser>();

    out.dataManager = data;
    out.boardGenerator = generator;
    out.boardController = controller;
    out.levelParser = parser;
    out.hintMarker = hintMarker;
    return out;
}

}  // namespace content
