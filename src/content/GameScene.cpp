#include "content/GameScene.h"

#include <string>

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
    music->loop = true;
    music->playOnAwake = true;
    audio->backgroundMusic = music;
    for (int i = 0; i < sounds::kComboCount; ++i) {
        audio->comboSound.emplace_back(
            Source(scene, obj, "ComboSound" + std::to_string(i), sounds::ComboClip(i)));
    }
    // Every effect answers to the sound switch; the music has its own.
    audio->soundList = {audio->winSound, audio->clickSound, audio->bounceSound, audio->rotateSound,
                        audio->sawSound, audio->coinSound,  audio->bombSound,   audio->hammerSound};
    for (const auto& combo : audio->comboSound) audio->soundList.push_back(combo);
    return audio;
}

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
    obj->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = obj->AddComponent<engine::Camera>();
    camera->orthographicSize = 1920.0f * 0.5f / GameScene::kCanvasUnitsPerWorldUnit;
    camera->backgroundColor = engine::Color::FromHex(0x141B3A);
    return camera;
}

}  // namespace

GameScene GameScene::Build(engine::Engine& engine) {
    Options options;
    options.config = GameConfig::LoadDefault();
    return Build(engine, options);
}

GameScene GameScene::Build(engine::Engine& engine, const Options& options) {
    GameScene out;
    Scene& scene = engine.scene();
    const GameConfig& config = options.config;
    // Nothing wakes up before everything is wired.
    Scene::BuildScope scope(scene);
    game::ReduceMotion::Load(engine, options.systemReducedMotion);

    // The controller first: it sets its instance before anyone else's creation.
    auto* gm = scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    gm->isTestLevelMode = config.isTestLevelMode;
    gm->levelTestIndex = config.levelTestIndex;
    gm->firstUndoStock = config.undo.firstStock;
    gm->firstHintStock = config.hint.firstStock;
    gm->dailyReward = config.dailyReward;

    game::AudioManager* audio = BuildAudio(scene);
    game::FreeAdsTimer* freeAds = BuildFreeAdsTimer(scene, config.freeAds);

    BoardSetup setup;
    setup.tileSize = config.tileSize;
    setup.boardOrigin = {0.0f, kBoardCentreY, 0.0f};
    setup.cataloguePath = options.cataloguePath;
    setup.catalogue = options.catalogue;
    setup.catalogueSource = options.catalogueSource;
    BoardObjects board = BuildBoard(scene, setup);

    engine::Camera* camera = BuildCamera(scene);
    auto* framing = camera->gameObject()->AddComponent<BoardCamera>();
    framing->camera = camera;
    framing->boardGenerator = board.boardGenerator;

    GameObject* canvasObj = scene.CreateObject("UICanvas");
    engine::RectTransform::Add(canvasObj);
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->growTall = true;

    // Children draw in order: screens, popups, the coin counter (so the balance shows over an
    // open popup and coins fly over it), the loading screen last.
    game::GameView* gameView = BuildGameView(scene, canvasObj);
    game::HomeView* homeView = BuildHomeView(scene, canvasObj);
    game::BoosterView* boosterView = BuildBoosterView(scene, canvasObj);
    game::WinView* winView = BuildWinView(scene, canvasObj);
    game::FailView* failView = BuildFailView(scene, canvasObj);
    game::MoreBoosterView* moreBoosterView = BuildMoreBoosterView(scene, canvasObj);
    game::MoreCoinView* moreCoinView = BuildMoreCoinView(scene, canvasObj);
    game::ShopView* shopView = BuildShopView(scene, canvasObj, freeAds);
    shopView->rewardCoins = config.freeAds.rewardCoins;
    AddFreeCoinsButton(scene, homeView, shopView);
    game::SkinView* skinView = BuildSkinView(scene, canvasObj);
    game::DailyGiftView* dailyGiftView = BuildDailyGiftView(scene, canvasObj);
    game::DailyView* dailyView = BuildDailyView(scene, canvasObj);
    AddDailyButton(scene, homeView);
    game::SettingView* settingView = BuildSettingView(scene, canvasObj, config);
    game::MoreGamesView* moreGamesView = BuildMoreGamesView(scene, canvasObj, config);
    game::RateUsView* rateUsView = BuildRateUsView(scene, canvasObj, config);
    game::CurrencyView* currencyView = BuildCurrencyView(scene, canvasObj);
    currencyView->uiCanvas = canvas;
    game::LoadingView* loading = BuildLoadingScreen(scene, canvasObj, config.timeLoading);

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
    gameView->hintSearch = options.hintSearch;
    gameView->showLostBoard = config.showLostBoard;
    gameView->movesColor = kWhite;
    gameView->lostMovesColor = kCoralOnDark;
    // The file counts levels as the player does, from 1.
    gameView->undoFirstLevel = config.undo.firstLevel - 1;
    gameView->hintFirstLevel = config.hint.firstLevel - 1;
    moreBoosterView->undoPack = {config.undo.packAmount, config.undo.packPrice};
    moreBoosterView->hintPack = {config.hint.packAmount, config.hint.packPrice};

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
    out.shopView = shopView;
    out.loadingView = loading;
    out.boardCursor = focusRing->cursor;
    out.camera = camera;
    out.canvas = canvas;
    out.catalogueLoaded = board.catalogueLoaded;
    out.catalogueError = board.catalogueError;
    if (options.servicePorts) {
        out.services = ServicesSetup::BuildPorts(scene, *options.servicePorts);
    } else if (options.services) {
        out.services = BuildServices(scene, config, *options.services);
    }
    return out;
}

}  // namespace content
