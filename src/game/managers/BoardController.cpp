#include "game/managers/BoardController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Timers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UISystem.h"
#include "game/configs/PieceKinds.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/AudioManager.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/BoosterView.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// Takes a pointer to member, so callers name the source while the checks for a missing manager or
// an unset source stay here.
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

void DestroyObjectOf(engine::Component* piece) {
    if (piece) engine::Destroy(piece->gameObject());
}

// Every picture of the pieces on `cells`, carried ones included.
std::vector<engine::SpriteRenderer*> PicturesOf(const std::vector<engine::Ref<TileHolder>>& cells) {
    std::vector<engine::SpriteRenderer*> pictures;
    for (const auto& cell : cells) {
        if (!cell) continue;
        for (engine::SpriteRenderer* picture :
             cell->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
            pictures.push_back(picture);
        }
    }
    return pictures;
}

// One hammer or bomb used up; with none left its button offers the store.
void SpendBooster(bool bomb) {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    if (bomb) {
        gm->SubBomb();
    } else {
        gm->SubHammer();
    }
    GameView* view = gm->uiManager ? gm->uiManager->gameView.get() : nullptr;
    BoosterButton* button = view ? (bomb ? view->bombBtn.get() : view->hammerBtn.get()) : nullptr;
    if (button && (bomb ? gm->currentBombBooster : gm->currentHammerBooster) == 0) {
        button->SetAdd();
    }
}

}  // namespace

engine::GameObject* BoardController::ObjectAt(engine::Vec2 screen) {
    engine::Camera* camera = engine().mainCamera();
    if (!camera) return nullptr;
    const engine::Vec3 world = camera->ScreenToWorldPoint(screen);
    const engine::RaycastHit2D hit = engine().physics().Raycast({world.x, world.y});
    return hit ? hit.gameObject : nullptr;
}

void BoardController::Update() {
    // Every finger's touch-down of the frame is a tap, in the order they went down.
    for (const engine::Vec2 screen : engine().input().Taps()) TapAt(screen);
}

void BoardController::TapAt(engine::Vec2 screen) {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    using State = GAME_STATE;
    // A won level takes no more taps, though its last tile may still be on its way out.
    if (gm->currentGameState == State::POP_UP || gm->currentGameState == State::BOOSTER_WORKING ||
        fading_ || gm->LevelWon()) {
        return;
    }
    // A press on anything drawn over the board (a popup still fading out after it handed play
    // back, a button) is that widget's, never the board's.
    if (engine().ui().IsPointerOverUI(screen)) return;

    // An armed booster waits for a tap on a tile; any other tap leaves it armed.
    if (gm->currentGameState == State::HAMMER_BOOSTER) {
        if (TileElement* tile = TileOf(ObjectAt(screen))) {
            gm->SetGameState(State::BOOSTER_WORKING);
            currentBoosterTile = tile;
            ProcessingHammer();
        }
        return;
    }
    if (gm->currentGameState == State::BOMB_BOOSTER) {
        if (TileElement* tile = TileOf(ObjectAt(screen))) {
            gm->SetGameState(State::BOOSTER_WORKING);
            currentBoosterTile = tile;
            ProcessingBoom();
        }
        return;
    }

    if (gm->currentGameState != State::IN_GAME || session.moves() == 0) return;
    engine::GameObject* hit = ObjectAt(screen);
    if (!hit) return;

    // The first level's hint goes at its first tap on anything, asked before the tap is booked:
    // a tap that wins the level advances it.
    if (gm->levelIndex == 0 && gm->uiManager && gm->uiManager->gameView) {
        gm->uiManager->gameView->HideTut();
    }
    if (const TileHolder* cell = CellOf(hit)) TapCell(cell->cellIndex);
}

void BoardController::TapSquare(rules::Cell c) {
    engine::Camera* camera = engine().mainCamera();
    const engine::GameObject* frame = sceneBoard.frame();
    if (!camera || !frame) return;
    TapAt(
        camera->WorldToScreenPoint(frame->transform().TransformPoint(sceneBoard.CellPosition(c))));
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

BoardController::UndoRefusal BoardController::UndoRefusalNow() const {
    const GameManager* gm = GameManager::instance;
    if (!gm) return UndoRefusal::kNotPlaying;
    switch (gm->currentGameState) {
        case GAME_STATE::IN_HOME:
            return UndoRefusal::kNotPlaying;
        case GAME_STATE::LEVEL_CLEAR:
            return UndoRefusal::kWon;
        case GAME_STATE::LEVEL_FAIL:
            return UndoRefusal::kOutOfMoves;
        case GAME_STATE::POP_UP:
            return UndoRefusal::kPopup;
        case GAME_STATE::HAMMER_BOOSTER:
        case GAME_STATE::BOMB_BOOSTER:
        case GAME_STATE::BOOSTER_WORKING:
            return UndoRefusal::kBooster;
        case GAME_STATE::IN_GAME:
            break;
    }
    if (fading_ || !session.Settled()) return UndoRefusal::kNotAtRest;
    if (session.HistorySize() == 0) return UndoRefusal::kNothingToUndo;
    return UndoRefusal::kNone;
}

BoardController::UndoRefusal BoardController::Undo() {
    if (const UndoRefusal refusal = UndoRefusalNow(); refusal != UndoRefusal::kNone) {
        return refusal;
    }
    // The undo's motion lasts as long as the cross-fade, so the board settles when it ends.
    const rules::UndoResult undone = session.Undo(&fadeMotion_);
    if (undone == rules::UndoResult::kNotSettled) return UndoRefusal::kNotAtRest;
    if (undone == rules::UndoResult::kNothingToUndo) return UndoRefusal::kNothingToUndo;
    GameManager* gm = GameManager::instance;
    if (undone == rules::UndoResult::kHammer) gm->AddHammer(1);
    if (undone == rules::UndoResult::kBomb) gm->AddBomb(1);
    PlayTapHaptic(engine());
    PlayComboSound();
    CrossFadeToPosition();
    return UndoRefusal::kNone;
}

void BoardController::CrossFadeToPosition() {
    GameManager* gm = GameManager::instance;
    BoardGenerator* generator = gm ? gm->boardGenerator.get() : nullptr;
    fadingCells_ = std::move(tileHolderList);
    tileHolderList = {};
    fading_ = true;
    if (generator) generator->BuildBoard(session.position());
    // The old board's pieces take no taps while they fade: they are no longer the board.
    for (engine::SpriteRenderer* picture : PicturesOf(fadingCells_)) {
        engine::tween::FadeSprite(picture, 0.0f, kUndoSeconds);
    }
    for (engine::SpriteRenderer* picture : PicturesOf(tileHolderList)) {
        const float alpha = picture->color.a;
        picture->color.a = 0.0f;
        engine::tween::FadeSprite(picture, alpha, kUndoSeconds);
    }
    fade_ = engine::Delay(this, kUndoSeconds, [this] { EndCrossFade(); });
}

void BoardController::EndCrossFade() {
    fade_.Cancel();
    DestroyCells(fadingCells_);
    fading_ = false;
    session.EndMotion(fadeMotion_);
}

void BoardController::DestroyCells(std::vector<engine::Ref<TileHolder>>& cells) {
    for (const auto& cell : cells) {
        if (!cell) continue;
        DestroyObjectOf(cell->tile);
        DestroyObjectOf(cell->saw);
        DestroyObjectOf(cell->rotator);
        engine::Destroy(cell->gameObject());
    }
    cells.clear();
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
            // Spent only when it breaks something, as the undo gives it back.
            if (session.Hammer(cell->cellIndex).count > 0) {
                SpendBooster(false);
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
        const rules::BoosterTargets broken = session.Bomb(cell->cellIndex);
        if (broken.count > 0) SpendBooster(true);
        tile->BreakComboTiles(broken);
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
    if (fading_) EndCrossFade();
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
        // The hint is put away even when play does not resume. Without a game manager `hint` is
        // null as well, so nothing happens.
        if (hint && hint->isShow) hint->HideView();
        return;
    }
    gm->SetGameState(GAME_STATE::IN_GAME);
    if (hint) hint->HideView();
    if (ui && ui->gameView) ui->gameView->ShowView();
}

}  // namespace game
