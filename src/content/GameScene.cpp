/*
 * Builds the whole scene in six steps: managers and board, screens, two groups of popups, the
 * links between them all, and last the wake-up. State carries the pointers from step to step,
 * since later steps use what earlier ones made. A build scope opened in the first step and closed
 * in the last keeps the components asleep, so fields can be set in several steps without a
 * component waking to a half-filled neighbour. The finished GameScene gives callers pointers to
 * the main objects, the services and the outcome of loading the catalogue.
 */
#include "content/GameScene.h"

#include <optional>
#include <string>
#include <utility>

#include "content/BoardCamera.h"
#include "content/BoardTemplates.h"
#include "content/DailyLayouts.h"
#include "content/KeyboardLayouts.h"
#include "content/LayoutKit.h"
#include "content/PlayLayouts.h"
#include "content/ShopLayouts.h"
#include "content/SoundCatalogue.h"
#include "content/ViewLayouts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/managers/AudioManager.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardCursor.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/managers/FreeAdsTimer.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelParser.h"
#include "game/managers/LoadingView.h"
#include "game/managers/ReduceMotion.h"
#include "game/ui/BoosterView.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/DailyView.h"
#include "game/ui/FailView.h"
#include "game/ui/FocusRing.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/MoreBoosterView.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/MoreGamesView.h"
#include "game/ui/RateUsView.h"
#include "game/ui/SettingView.h"
#include "game/ui/ShopView.h"
#include "game/ui/SkinView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Scene;

// Gives the clip a child object of its own, so each sound has a separate source that can be found
// by its object's name.
engine::AudioSource* Source(Scene& scene, GameObject* parent, const std::string& name,
                            const std::string& clip) {
    auto* source = scene.CreateObject(name, parent)->AddComponent<engine::AudioSource>();
    source->clip = clip;
    return source;
}

game::AudioManager* BuildAudio(Scene& scene) {
    GameObject* obj = scene.CreateObject("AudioManager");
    // Added before its sources, so the switches are applied before the music starts.
    auto* audio = obj->AddComponent<game::AudioManager>();
    audio->winSound = Source(scene, obj, "WinSound", sounds::kWin);
    audio->clickSound = Source(scene, obj, "ClickSound", sounds::kClick);
    audio->bounceSound = Source(scene, obj, "BounceSound", sounds::kBounce);
    audio->rotateSound = Source(scene, obj, "RotateSound", sounds::kRotate);
    audio->sawSound = Source(scene, obj, "SawSound", sounds::kSaw);
    audio->coinSound = Source(scene, obj, "CoinSound", sounds::kCoin);
    audio->bombSound = Source(scene, obj, "BombSound", sounds::kBomb);
    audio->hammerSound = Source(scene, obj, "HammerSound", sounds::kHammer);
    engine::AudioSource* music = Source(scene, obj, "BackgroundMusic", sounds::kMusic);
    // Set after the component is added, which is early enough because the source wakes only when
    // the build scope closes.
    music->loop = true;
    music->playOnAwake = true;
    audio->backgroundMusic = music;
    // The position in `comboSound` matches the clip's number: ComboSound0 comes first and plays
    // ComboClip(0).
    for (int i = 0; i < sounds::kComboCount; ++i) {
        audio->comboSound.emplace_back(
            Source(scene, obj, "ComboSound" + std::to_string(i), sounds::ComboClip(i)));
    }
    // Every effect answers to the sound switch; the music has its own.
    audio->soundList = {audio->winSound, audio->clickSound, audio->bounceSound, audio->rotateSound,
                        audio->sawSound, audio->coinSound,  audio->bombSound,   audio->hammerSound};
    // Added in a loop because their number follows kComboCount. A new effect must also be put in
    // `soundList`, or the sound switch will not reach it.
    for (const auto& combo : audio->comboSound) audio->soundList.push_back(combo);
    return audio;
}

// Takes every free-ads setting but the coins paid for a claim; those go to the shop view in
// Popups.
game::FreeAdsTimer* BuildFreeAdsTimer(Scene& scene, const GameConfig::FreeAds& config) {
    auto* timer = scene.CreateObject("FreeAdsTimer")->AddComponent<game::FreeAdsTimer>();
    timer->DefaultFreeAds = config.defaultFreeAds;
    timer->MinutesToRecover = config.minutesToRecover;
    timer->CustomFullLivesText = config.customFullLivesText;
    timer->SimpleHourFormat = config.simpleHourFormat;
    return timer;
}

engine::Camera* BuildCamera(Scene& scene) {
    GameObject* obj = scene.CreateObject("MainCamera");
    // Stands back from the board, whose origin Managers puts at z = 0.
    obj->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = obj->AddComponent<engine::Camera>();
    // The orthographic size is half the height in view: 1920 * 0.5 / 100 = 9.6, so the camera
    // shows 19.2 world units from top to bottom.
    camera->orthographicSize = 1920.0f * 0.5f / GameScene::kCanvasUnitsPerWorldUnit;
    camera->backgroundColor = engine::Color::FromHex(0x141B3A);
    return camera;
}

}  // namespace

// Sets only the configuration; everything else keeps the defaults of Options.
GameScene GameScene::Build(engine::Engine& engine) {
    Options options;
    options.config = GameConfig::LoadDefault();
    return Build(engine, options);
}

// Runs all the steps in one go, for callers that need no pause between them.
GameScene GameScene::Build(engine::Engine& engine, const Options& options) {
    Builder builder(engine, options);
    while (!builder.Step()) {
    }
    return builder.Take();
}

// The view and manager pointers stay null until the step that makes their objects has run, which
// is why the steps cannot change places. The scene is the engine's own, so the engine must outlive
// the builder.
struct GameScene::Builder::State {
    State(engine::Engine& e, Options o) : engine(e), scene(e.scene()), options(std::move(o)) {}

    engine::Engine& engine;
    Scene& scene;
    const Options options;
    // The next step to run, 0 to 5; 6 means the build is complete.
    int part = 0;
    GameScene out;
    // Nothing wakes up before everything is wired.
    std::optional<Scene::BuildScope> scope;

    game::GameManager* gm = nullptr;
    game::AudioManager* audio = nullptr;
    game::FreeAdsTimer* freeAds = nullptr;
    // Besides the board's objects this keeps whether the catalogue loaded and the error if not,
    // which Wiring needs three steps later.
    BoardObjects board;
    engine::Camera* camera = nullptr;
    GameObject* canvasObj = nullptr;
    engine::Canvas* canvas = nullptr;
    game::GameView* gameView = nullptr;
    game::HomeView* homeView = nullptr;
    game::BoosterView* boosterView = nullptr;
    game::WinView* winView = nullptr;
    game::FailView* failView = nullptr;
    game::MoreBoosterView* moreBoosterView = nullptr;
    game::MoreCoinView* moreCoinView = nullptr;
    game::ShopView* shopView = nullptr;
    game::SkinView* skinView = nullptr;
    game::DailyGiftView* dailyGiftView = nullptr;
    game::DailyView* dailyView = nullptr;
    game::SettingView* settingView = nullptr;
    game::MoreGamesView* moreGamesView = nullptr;
    game::RateUsView* rateUsView = nullptr;
    game::CurrencyView* currencyView = nullptr;
    game::LoadingView* loading = nullptr;

    void Managers();
    void Screens();
    void Popups();
    void MorePopups();
    void Wiring();
};

GameScene::Builder::Builder(engine::Engine& engine, Options options)
    : state_(std::make_unique<State>(engine, std::move(options))) {}

// Stands after State's definition, because deleting it through the unique_ptr needs the whole
// type. Destroying a builder halfway also closes an open build scope.
GameScene::Builder::~Builder() = default;

// Runs one step per call. The sixth call raises `part` from 5 to 6 and returns true; calls after
// that do nothing and return true again.
bool GameScene::Builder::Step() {
    State& s = *state_;
    switch (s.part) {
        case 0:
            s.Managers();
            break;
        case 1:
            s.Screens();
            break;
        case 2:
            s.Popups();
            break;
        case 3:
            s.MorePopups();
            break;
        case 4:
            s.Wiring();
            break;
        // Must come after Wiring: a component may use its neighbours as soon as it wakes, so every
        // link has to be in place.
        case 5:
            // Every component wakes up now, in creation order.
            s.scope.reset();
            break;
        default:
            return true;
    }
    ++s.part;
    return s.part > 5;
}

// Wiring fills `out` and the components wake one step later, so call this only once Step has
// returned true. The result is moved out, so take it once.
GameScene GameScene::Builder::Take() {
    return std::move(state_->out);
}

void GameScene::Builder::State::Managers() {
    const GameConfig& config = options.config;
    // Opened before the first object is created; one made earlier would not be held back with the
    // others.
    scope.emplace(scene);
    // Loaded before any view is built, so the setting is known by the time the components wake.
    game::ReduceMotion::Load(engine, options.systemReducedMotion);

    // The controller first: it sets its instance before anyone else's creation.
    gm = scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    // The manager is still asleep, so it wakes with the test switch, the first stocks and the
    // daily reward already set.
    gm->isTestLevelMode = config.isTestLevelMode;
    gm->levelTestIndex = config.levelTestIndex;
    gm->firstUndoStock = config.undo.firstStock;
    gm->firstHintStock = config.hint.firstStock;
    gm->dailyReward = config.dailyReward;

    audio = BuildAudio(scene);
    freeAds = BuildFreeAdsTimer(scene, config.freeAds);

    BoardSetup setup;
    setup.tileSize = config.tileSize;
    setup.boardOrigin = {0.0f, kBoardCentreY, 0.0f};
    // All three ways to name a catalogue are passed on; choosing between them is left to
    // BuildBoard.
    setup.cataloguePath = options.cataloguePath;
    setup.catalogue = options.catalogue;
    setup.catalogueSource = options.catalogueSource;
    board = BuildBoard(scene, setup);

    camera = BuildCamera(scene);
    // Needs the board generator, so it follows BuildBoard.
    auto* framing = camera->gameObject()->AddComponent<BoardCamera>();
    framing->camera = camera;
    framing->boardGenerator = board.boardGenerator;

    // Parent of every view made in the next three steps, so it has to exist before Screens runs.
    canvasObj = scene.CreateObject("UICanvas");
    engine::RectTransform::Add(canvasObj);
    canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->growTall = true;
}

// Children draw in order: screens, popups, the coin counter (so the balance shows over an open
// popup and coins fly over it), the loading screen last.
void GameScene::Builder::State::Screens() {
    // Creation order is wake-up order as well as draw order, so moving a line here changes both.
    gameView = BuildGameView(scene, canvasObj);
    homeView = BuildHomeView(scene, canvasObj);
    boosterView = BuildBoosterView(scene, canvasObj);
    winView = BuildWinView(scene, canvasObj);
    failView = BuildFailView(scene, canvasObj);
}

void GameScene::Builder::State::Popups() {
    moreBoosterView = BuildMoreBoosterView(scene, canvasObj);
    moreCoinView = BuildMoreCoinView(scene, canvasObj);
    // Takes the timer made in Managers, so it relies on that step having run.
    shopView = BuildShopView(scene, canvasObj, freeAds);
    shopView->rewardCoins = options.config.freeAds.rewardCoins;
    // Sits on the home view but needs the shop view too, so it cannot be done in Screens.
    AddFreeCoinsButton(scene, homeView, shopView);
    skinView = BuildSkinView(scene, canvasObj);
}

void GameScene::Builder::State::MorePopups() {
    const GameConfig& config = options.config;
    dailyGiftView = BuildDailyGiftView(scene, canvasObj);
    dailyView = BuildDailyView(scene, canvasObj);
    // Needs only the home view; the daily view is linked to the rest through the UIManager in
    // Wiring.
    AddDailyButton(scene, homeView);
    settingView = BuildSettingView(scene, canvasObj, config);
    moreGamesView = BuildMoreGamesView(scene, canvasObj, config);
    rateUsView = BuildRateUsView(scene, canvasObj, config);
    // Make new popups above this line: a canvas child created after the coin counter would be
    // drawn over it.
    currencyView = BuildCurrencyView(scene, canvasObj);
    currencyView->uiCanvas = canvas;
    loading = BuildLoadingScreen(scene, canvasObj, config.timeLoading);
}

// Mostly assigns pointers between objects that exist by now, and creates the UIManager, the
// keyboard access and the services. All of it happens before the build scope closes. A new view
// needs its field set here, or the manager that uses it will not have it.
void GameScene::Builder::State::Wiring() {
    const GameConfig& config = options.config;
    auto* ui = scene.CreateObject("UIManager")->AddComponent<game::UIManager>();
    ui->homeView = homeView;
    ui->gameView = gameView;
    ui->winView = winView;
    ui->failView = failView;
    ui->boosterView = boosterView;
    ui->currencyView = currencyView;
    ui->moreBoosterView = moreBoosterView;
    ui->skinView = skinView;
    ui->dailyGiftView = dailyGiftView;
    ui->moreCoinView = moreCoinView;
    ui->settingView = settingView;
    ui->moreGamesView = moreGamesView;
    ui->rateUsView = rateUsView;
    ui->dailyView = dailyView;

    gameView->boardController = board.boardController;
    gameView->hintMarker = board.hintMarker;
    // Null when the caller gave no search of its own; the hint then runs inside the press.
    gameView->hintSearch = options.hintSearch;
    gameView->showLostBoard = config.showLostBoard;
    // The second colour marks a board proved lost, which `showLostBoard` turns on; both are handed
    // over either way.
    gameView->movesColor = kWhite;
    gameView->lostMovesColor = kCoralOnDark;
    // The file counts levels as the player does, from 1.
    gameView->undoFirstLevel = config.undo.firstLevel - 1;
    // The configuration's default levels, 6 for undo and 11 for hint, become the indexes 5 and 10.
    gameView->hintFirstLevel = config.hint.firstLevel - 1;
    // The pairs are amount, then price: by default 3 undos for 150 coins and 3 hints for 250.
    moreBoosterView->undoPack = {config.undo.packAmount, config.undo.packPrice};
    moreBoosterView->hintPack = {config.hint.packAmount, config.hint.packPrice};

    // The manager was created before all of these, so its links can only be filled in now.
    gm->freeAdsTimer = freeAds;
    gm->dataManager = board.dataManager;
    gm->boardGenerator = board.boardGenerator;
    gm->boardController = board.boardController;
    gm->uiManager = ui;

    // Every view but the two screens is a popup for the keyboard's focus.
    game::FocusRing* focusRing = BuildKeyboardAccess(
        scene, board.boardController,
        {boosterView, winView, failView, moreBoosterView, moreCoinView, shopView, skinView,
         dailyGiftView, dailyView, settingView, moreGamesView, rateUsView});
    // Comes after the last view, so the buttons added to the home view in the popup steps exist by
    // then.
    NameButtons(scene);

    // Without levels there is nothing to start: the loading screen stays and says why.
    if (!board.catalogueLoaded) ShowLoadingError(scene, loading, board.catalogueError);

    out.gameManager = gm;
    out.audioManager = audio;
    out.freeAdsTimer = freeAds;
    out.dataManager = board.dataManager;
    out.boardGenerator = board.boardGenerator;
    out.boardController = board.boardController;
    out.levelParser = board.levelParser;
    out.uiManager = ui;
    // The UIManager is not given the shop or the loading view, so code outside the scene reaches
    // them through these two fields.
    out.shopView = shopView;
    out.loadingView = loading;
    // The cursor is reached through the ring that BuildKeyboardAccess returned, so that result
    // must not be null.
    out.boardCursor = focusRing->cursor;
    out.camera = camera;
    out.canvas = canvas;
    // A failed catalogue does not stop the build: the caller still gets a whole scene and learns
    // of the failure from these two fields.
    out.catalogueLoaded = board.catalogueLoaded;
    out.catalogueError = board.catalogueError;
    // Ports win when both are set. With neither, `services` keeps its initial value, as in runs
    // that play only the board. Both calls come before the build scope closes, so whatever they
    // add to the scene wakes with the rest.
    if (options.servicePorts) {
        out.services = ServicesSetup::BuildPorts(scene, *options.servicePorts);
    } else if (options.services) {
        out.services = BuildServices(scene, config, *options.services);
    }
}

}  // namespace content
