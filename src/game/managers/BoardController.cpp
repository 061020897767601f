#include "game/managers/BoardController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Timers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/configs/PieceKinds.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/ui/BoosterView.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

void PlaySound(engine::Ref<engine::AudioSource> AudioManager::*source) {
    AudioManager* audio = AudioManager::instance;
    if (audio && (audio->*source)) (audio->*source)->Play();
}

void PlayComboSound() {
    if (AudioManager* audio = AudioManager::instance) audio->PlayComboSound();
}

void PlayTapHaptic(engine::Engine& engine) {
    AudioManager* audio = AudioManager::instance;
    if (audio && audio->hapticState == 1) engine.haptics().Play(engine::HapticPreset::LightImpact);
}

TileElement* TileOf(engine::GameObject* hit) {
    return hit && hit->CompareTag(kTileTag) ? hit->GetComponent<TileElement>() : nullptr;
}

// The cell of the tile or rotator the pointer hit; null for anything else.
const TileHolder* CellOf(engine::GameObject* hit) {
    if (const TileElement* tile = TileOf(hit)) return tile->tileHolder;
    if (!hit || !hit->CompareTag(kRotatorTag)) return nullptr;
    const RotatorElement* rotator = hit->GetComponent<RotatorElement>();
    return rotator ? rotator->tileHolder.get() : nullptr;
}

}  // namespace

engine::GameObject* BoardController::ObjectUnderPointer() {
    engine::Camera* camera = engine().mainCamera();
    if (!camera) return nullptr;
    const engine::Vec3 world = camera->ScreenToWorldPoint(engine().input().PointerPosition());
    const engine::RaycastHit2D hit = engine().physics().Raycast({world.x, world.y});
    return hit ? hit.gameObject : nullptr;
}

void BoardController::Update() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    using State = GAME_STATE;
    if (gm->currentGameState == State::POP_UP || gm->currentGameState == State::BOOSTER_WORKING) {
        return;
    }
    const bool tapped = engine().input().GetPointerDown();

    // An armed booster waits for a tap on a tile; any other tap leaves it armed.
    if (gm->currentGameState == State::HAMMER_BOOSTER && tapped) {
        if (TileElement* tile = TileOf(ObjectUnderPointer())) {
            gm->SetGameState(State::BOOSTER_WORKING);
            currentBoosterTile = tile;
            ProcessingHammer();
        }
    }
    if (gm->currentGameState == State::BOMB_BOOSTER && tapped) {
        if (TileElement* tile = TileOf(ObjectUnderPointer())) {
            gm->SetGameState(State::BOOSTER_WORKING);
            currentBoosterTile = tile;
            ProcessingBoom();
        }
    }

    if (gm->currentGameState != State::IN_GAME || !tapped || session.moves() == 0) return;
    engine::GameObject* hit = ObjectUnderPointer();
    if (!hit) return;

    if (const TileHolder* cell = CellOf(hit)) TapCell(cell->cellIndex);
    if (gm->levelIndex == 0 && gm->uiManager && gm->uiManager->gameView) {
        gm->uiManager->gameView->HideTut();
    }
}

rules::SessionTap BoardController::TapCell(int32_t cell) {
    // The scene's animations start inside the booking's own motion, so the booking settles
    // when they end, not before they begin.
    SceneBoard::MotionTicket showing = session.BeginMotion(SceneBoard::Motion::kOnBoard);
    rules::SessionTap tap = session.Tap(cell);
    TileHolder* holder = sceneBoard.Cell(cell);
    switch (tap.result.kind) {
        case rules::TapResult::Kind::kTile:
            PlayTapHaptic(engine());
            if (TileElement* tile = holder ? holder->tile.get() : nullptr) {
                tile->MoveTile(tap);
            }
            PlayComboSound();
            break;
        case rules::TapResult::Kind::kRotator:
            PlayTapHaptic(engine());
            if (RotatorElement* rotator = holder ? holder->rotator.get() : nullptr) {
                rotator->Rotate(tap);
            }
            PlaySound(&AudioManager::rotateSound);
            break;
        case rules::TapResult::Kind::kIgnored:
        case rules::TapResult::Kind::kNothing:
            break;
    }
    session.EndMotion(showing);
    return tap;
}

void BoardController::ProcessingHammer() {
    if (TileElement* tile = currentBoosterTile) {
        if (engine::GameObject* hammer = hammerObj) {
            hammer->SetActive(true);
            const TileHolder* cell = tile->tileHolder;
            hammer->transform().SetPosition(cell ? cell->transform().position()
                                                 : tile->transform().position());
        }
    }
    routine_ = engine::Delay(this, kBoosterSeconds, [this] {
        // A tile already on its way out (cut by a saw meanwhile) has been counted; it is left be.
        TileElement* tile = currentBoosterTile;
        const TileHolder* cell = tile && !tile->IsRemoved() ? tile->tileHolder.get() : nullptr;
        if (cell) {
            SceneBoard::MotionTicket showing = session.BeginMotion(SceneBoard::Motion::kOnBoard);
            if (session.Hammer(cell->cellIndex).count > 0) {
                tile->BreakTile();
                PlaySound(&AudioManager::hammerSound);
                PlayComboSound();
            }
            session.EndMotion(showing);
        }
        currentBoosterTile = nullptr;
        if (engine::GameObject* hammer = hammerObj) hammer->SetActive(false);
        EndBoosterRoutine();
    });
}

void BoardController::ProcessingBoom() {
    PlaySound(&AudioManager::bombSound);
    TileElement* tile = currentBoosterTile;
    if (const TileHolder* cell = tile && !tile->IsRemoved() ? tile->tileHolder.get() : nullptr) {
        SceneBoard::MotionTicket showing = session.BeginMotion(SceneBoard::Motion::kOnBoard);
        tile->BreakComboTiles(session.Bomb(cell->cellIndex));
        session.EndMotion(showing);
        PlayComboSound();
    }
    routine_ = engine::Delay(this, kBoosterSeconds, [this] {
        EndBoosterRoutine();
        currentBoosterTile = nullptr;
    });
}

void BoardController::EndPendingRoutines() {
    routine_.Cancel();
    currentBoosterTile = nullptr;
    if (engine::GameObject* hammer = hammerObj) hammer->SetActive(false);
    GameManager* gm = GameManager::instance;
    UIManager* ui = gm ? gm->uiManager.get() : nullptr;
    if (BoosterView* hint = ui ? ui->boosterView.get() : nullptr; hint && hint->IsOpen()) {
        hint->HideView();
    }
}

void BoardController::EndBoosterRoutine() {
    GameManager* gm = GameManager::instance;
    UIManager* ui = gm ? gm->uiManager.get() : nullptr;
    BoosterView* hint = ui ? ui->boosterView.get() : nullptr;
    // A booster can win the level (the popup has taken over) and the player can leave or replay
    // during the wait; play resumes only from the routine's own state.
    if (!gm || gm->currentGameState != GAME_STATE::BOOSTER_WORKING) {
        if (hint && hint->isShow) hint->HideView();
        return;
    }
    gm->SetGameState(GAME_STATE::IN_GAME);
    if (hint) hint->HideView();
    if (ui && ui->gameView) ui->gameView->ShowView();
}

}  // namespace game
