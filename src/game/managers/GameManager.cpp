#include "game/managers/GameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/input/Input.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/AudioManager.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/SkinView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;
int32_t GameManager::count = 0;

namespace {
constexpr double kOutOfMovesWait = 2.0;
constexpr double kCoinCreditWait = 0.75;
constexpr int32_t kDebugCoins = 200;

void DestroyObjectOf(engine::Component* piece) {
    if (piece) engine::Destroy(piece->gameObject());
}
}  // namespace

void GameManager::Awake() {
    instance = this;
    engine().application().SetTargetFrameRate(60);
}

void GameManager::Update() {
    if (engine().input().GetKeyDown(engine::KeyCode::G)) AddCoinIE(kDebugCoins);
}

void GameManager::LoadGame() {
    LoadGameData();
    ShowHome();
}

void GameManager::LoadGameData() {
    engine::Settings& settings = engine().settings();
    if (isTestLevelMode) {
        levelIndex = levelTestIndex;
        currentBombBooster = 2;
        currentCoin = 50000;
        currentHammerBooster = 2;
        blockSkinIndex = settings.GetInt("BlockSkin");
        settings.SetInt("Coin", 50000);
        settings.SetInt("Hammer", 2);
        settings.SetInt("Bomb", 2);
        return;
    }
    blockSkinIndex = settings.GetInt("BlockSkin");
    // A count below zero cannot have been stored by play; it reads as the nearest sound value.
    levelIndex = std::max(0, settings.GetInt("LevelIndex"));
    if (settings.GetInt("InitData") == 0) {
        currentBombBooster = 3;
        currentCoin = 100;
        currentHammerBooster = 3;
        // One write, so that a kill cannot keep "InitData" without the starter balances.
        settings.SetInts(
            {{"Coin", 100}, {"Shop0", 1}, {"InitData", 1}, {"Hammer", 3}, {"Bomb", 3}});
    }
    currentCoin = std::max(0, settings.GetInt("Coin"));
    currentHammerBooster = std::max(0, settings.GetInt("Hammer"));
    currentBombBooster = std::max(0, settings.GetInt("Bomb"));
}

void GameManager::ShowHome() {
    currentGameState = GAME_STATE::IN_HOME;
    if (!uiManager) return;
    if (uiManager->currencyView) uiManager->currencyView->RefreshView();
    if (HomeView* home = uiManager->homeView) {
        home->InitView();
        home->ShowView();
    }
    if (uiManager->skinView) uiManager->skinView->InitView();
    if (uiManager->dailyGiftView) uiManager->dailyGiftView->InitView();
}

void GameManager::PlayGame() {
    currentGameState = GAME_STATE::IN_GAME;
    if (uiManager && uiManager->homeView) uiManager->homeView->HideView();
    if (boardGenerator) boardGenerator->GenBoard();
    if (uiManager && uiManager->gameView) {
        uiManager->gameView->InitView();
        uiManager->gameView->ShowView();
    }
}

void GameManager::InitGame() {
    if (boardGenerator) boardGenerator->GenBoard();
}

void GameManager::UseMoves() {
    if (!boardGenerator) return;
    if (boardGenerator->moves > 0) {
        --boardGenerator->moves;
        if (uiManager && uiManager->gameView) uiManager->gameView->UpdateMovesTxt();
    }
    if (boardGenerator->moves == 0) CheckOutOfMovesIE();
}

void GameManager::CheckOutOfMovesIE() {
    // The decision is taken from the counters as they are when the wait ends.
    auto handle = engine::Delay(this, kOutOfMovesWait, [this] {
        if (boardGenerator && boardGenerator->moves == 0 && boardGenerator->remainBlocks > 0) {
            ShowOutOfMoves();
        }
    });
    std::erase_if(outOfMovesChecks_, [](const engine::TimerHandle& h) { return !h.Pending(); });
    outOfMovesChecks_.push_back(handle);
}

void GameManager::CancelOutOfMovesChecks() {
    for (const auto& handle : outOfMovesChecks_) handle.Cancel();
    outOfMovesChecks_.clear();
}

void GameManager::CheckRemainBlocks() {
    if (currentGameState == GAME_STATE::LEVEL_FAIL) return;
    if (!boardGenerator) return;
    const int32_t before = boardGenerator->remainBlocks;
    --boardGenerator->remainBlocks;
    if (before == 1) {
        ++count;
        ShowWin();
    }
}

void GameManager::ShowWin() {
    currentGameState = GAME_STATE::LEVEL_CLEAR;
    if (uiManager && uiManager->winView) {
        uiManager->winView->InitView();
        uiManager->winView->ShowView();
    }
}

void GameManager::ShowOutOfMoves() {
    currentGameState = GAME_STATE::LEVEL_FAIL;
    if (uiManager && uiManager->failView) uiManager->failView->ShowView();
}

void GameManager::Replay() {
    CancelOutOfMovesChecks();
    currentGameState = GAME_STATE::IN_GAME;
    CleanBoard();
    if (boardGenerator) boardGenerator->GenBoard();
    if (uiManager && uiManager->gameView) uiManager->gameView->InitView();
}

void GameManager::ResumeGame() {
    currentGameState = GAME_STATE::IN_GAME;
    if (uiManager && uiManager->gameView) uiManager->gameView->InitView();
}

void GameManager::BackToHome() {
    CancelOutOfMovesChecks();
    CleanBoard();
    ShowHome();
}

void GameManager::CleanBoard() {
    if (!boardController) return;
    for (const auto& cell : boardController->tileHolderList) {
        if (!cell) continue;
        DestroyObjectOf(cell->tile);
        DestroyObjectOf(cell->saw);
        DestroyObjectOf(cell->rotator);
        engine::Destroy(cell->gameObject());
    }
    boardController->tileHolderList.clear();
}

void GameManager::AddCoin(int32_t moreCoin) {
    AddCoinIE(moreCoin);
}

void GameManager::AddCoinIE(int32_t moreCoin) {
    if (uiManager && uiManager->currencyView) {
        uiManager->currencyView->SpawnCoin(engine::Vec3::Zero());
    }
    // Each credit waits on its own, so overlapping credits all arrive.
    engine::Delay(this, kCoinCreditWait, [this, moreCoin] {
        currentCoin = engine::SaturatingAdd(currentCoin, moreCoin);
        if (AudioManager* audio = AudioManager::instance; audio && audio->coinSound) {
            audio->coinSound->Play();
        }
        engine().settings().SetInt("Coin", currentCoin);
        if (uiManager && uiManager->currencyView) uiManager->currencyView->RefreshView();
    });
}

void GameManager::SubCoin(int32_t subCoin) {
    currentCoin = engine::SaturatingSub(currentCoin, subCoin);
    engine().settings().SetInt("Coin", currentCoin);
    if (uiManager && uiManager->currencyView) uiManager->currencyView->RefreshView();
}

void GameManager::AddHammer(int32_t moreHammer) {
    currentHammerBooster = engine::SaturatingAdd(currentHammerBooster, moreHammer);
    engine().settings().SetInt("Hammer", currentHammerBooster);
    if (uiManager && uiManager->gameView && uiManager->gameView->hammerBtn) {
        uiManager->gameView->hammerBtn->Refresh();
    }
}

void GameManager::SubHammer() {
    AddHammer(-1);
}

void GameManager::AddBomb(int32_t moreBomb) {
    currentBombBooster = engine::SaturatingAdd(currentBombBooster, moreBomb);
    engine().settings().SetInt("Bomb", currentBombBooster);
    if (uiManager && uiManager->gameView && uiManager->gameView->bombBtn) {
        uiManager->gameView->bombBtn->Refresh();
    }
}

void GameManager::SubBomb() {
    AddBomb(-1);
}

}  // namespace game
