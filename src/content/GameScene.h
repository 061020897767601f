#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/BoardTemplates.h"
#include "content/GameConfig.h"
#include "content/ServicesSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/configs/LevelSortConfig.h"
#include "game/rules/HintSearch.h"

namespace engine {
class Camera;
class Canvas;
class Engine;
}  // namespace engine

namespace game {
class AudioManager;
class BoardController;
class BoardCursor;
class BoardGenerator;
class DataManager;
class FreeAdsTimer;
class GameManager;
class LevelParser;
class LoadingView;
class ShopView;
class UIManager;
}  // namespace game

namespace content {

// The game's scene, written as code: creates every manager, the board objects, the camera, the
// UI canvas with every view, and wires them the way an editor would. The engine then runs it:
// the loading screen fills its bar and hands over to the game controller.
class GameScene {
public:
    struct Options {
        GameConfig config;
        // The level catalogue; empty means the shipped one.
        std::string cataloguePath;
        // A catalogue in memory instead of any file (the simulator's one level).
        std::shared_ptr<const game::LevelSortConfig> catalogue;
        // When set, the scene takes the catalogue from here instead of reading it (the desktop
        // reads it on another thread while its window opens).
        CatalogueSource catalogueSource;
        // Consent, advertising and analytics; left out when unset (headless runs and tests that
        // build their own).
        std::optional<ServicesSetup::Options> services;
        // A front end's own services, built in place of the local ones when set.
        std::optional<ServicePorts> servicePorts;
        // The system asks for less motion (the browser's prefers-reduced-motion): the game's
        // Reduce motion is on unless the player has set it.
        bool systemReducedMotion = false;
        // Where the hint's search runs; at once, inside the press, when unset.
        std::shared_ptr<game::rules::HintSearch> hintSearch;
    };

    // Builds into `engine`'s scene. Every component is wired before the first one wakes up.
    // When the catalogue cannot be loaded its one error line is logged and the loading screen
    // never hands over, so the game does not start without levels.
    static GameScene Build(engine::Engine& engine, const Options& options);
    // Build with the shipped configuration and catalogue.
    static GameScene Build(engine::Engine& engine);

    // The same build a part at a time (the managers and the board, a few views, the wiring, the
    // waking up), for a front end that keeps its tasks short. Nothing wakes up before the last
    // part and the engine must not run meanwhile; the scene is then the one Build makes.
    class Builder {
    public:
        Builder(engine::Engine& engine, Options options);
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;
        // Builds the next part; true once the scene is whole and awake.
        bool Step();
        // The scene, once Step has returned true.
        GameScene Take();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };

    // World units per canvas unit: the camera shows the 1920-unit-high canvas as this many
    // world units, so a cell of edge 1 is 100 canvas units on screen.
    static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
    // World position of the board's centre: the middle of the board zone (300 - 1480 from the
    // top of the canvas).
    static constexpr float kBoardCentreY = (960.0f - 890.0f) / kCanvasUnitsPerWorldUnit;

    engine::Ref<game::GameManager> gameManager;
    // Empty handles when the services were left out.
    ServicesSetup services;
    engine::Ref<game::AudioManager> audioManager;
    engine::Ref<game::FreeAdsTimer> freeAdsTimer;
    engine::Ref<game::DataManager> dataManager;
    engine::Ref<game::BoardGenerator> boardGenerator;
    engine::Ref<game::BoardController> boardController;
    engine::Ref<game::LevelParser> levelParser;
    engine::Ref<game::UIManager> uiManager;
    // Not in the registry: reached only through buttons.
    engine::Ref<game::ShopView> shopView;
    engine::Ref<game::LoadingView> loadingView;
    // The keyboard's cursor on the board.
    engine::Ref<game::BoardCursor> boardCursor;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Canvas> canvas;

    bool catalogueLoaded = false;
    std::string catalogueError;
};

}  // namespace content
