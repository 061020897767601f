#include "game/items/TileElement.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Gradient.h"
#include "engine/tween/Tween.h"
#include "game/items/PieceGlide.h"
#include "game/items/RotatorElement.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileHolder.h"
#include "game/managers/AudioManager.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/rules/BoosterTargets.h"
#include "game/rules/RotatorTurn.h"

namespace game {

namespace {

constexpr float kDustSeconds = 2.0f;
constexpr float kShakeSeconds = 0.25f;
constexpr float kShakeStrength = 0.1f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 1.0f;
constexpr float kFlashSeconds = 0.2f;
constexpr float kExplosionScale = 0.5f;
constexpr double kExplosionSeconds = 2.0;

// Entry `index` of `list`, or null when the index is outside it.
template <class List>
const typename List::value_type* EntryAt(const List& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

BoardController* Controller() {
    GameManager* gm = GameManager::instance;
    return gm ? gm->boardController.get() : nullptr;
}

TileHolder* CellAt(int32_t index) {
    BoardController* controller = Controller();
    if (!controller || index < 0 ||
        static_cast<size_t>(index) >= controller->tileHolderList.size()) {
        return nullptr;
    }
    return controller->tileHolderList[static_cast<size_t>(index)];
}

int32_t RotatorCellOf(const RotatorElement* rotator) {
    const TileHolder* cell = rotator ? rotator->tileHolder.get() : nullptr;
    return cell ? cell->cellIndex : rules::kNoCell;
}

void PlaySound(engine::Ref<engine::AudioSource> AudioManager::*source) {
    AudioManager* audio = AudioManager::instance;
    if (audio && (audio->*source)) (audio->*source)->Play();
}

void PlayHaptic(engine::Engine& engine, engine::HapticPreset preset) {
    AudioManager* audio = AudioManager::instance;
    if (audio && audio->hapticState == 1) engine.haptics().Play(preset);
}

void CountRemoved() {
    if (GameManager* gm = GameManager::instance) gm->CheckRemainBlocks();
}

// A cell forgets a piece only while it still refers to it: a piece booked there since stays.
void ForgetTile(TileHolder* cell, const TileElement* tile) {
    if (cell && cell->tile.get() == tile) cell->tile = nullptr;
}

// Flights move one coordinate of the tile in its cell's frame: y for up and down, x for left and
// right (y grows upward on screen while rows grow downward).
engine::TweenHandle FlyAlong(engine::GameObject* tile, int32_t direction, int32_t cells) {
    GameManager* gm = GameManager::instance;
    const float tileSize = gm && gm->boardGenerator ? gm->boardGenerator->tileSize : 1.0f;
    const float offset = tileSize * static_cast<float>(cells);
    const float seconds = TileElement::kSecondsPerCell * static_cast<float>(cells);
    engine::TweenHandle flight;
    switch (direction) {
        case rules::kUp:
            flight = engine::tween::LocalMoveY(tile, offset, seconds);
            break;
        case rules::kLeft:
            flight = engine::tween::LocalMoveX(tile, -offset, seconds);
            break;
        case rules::kDown:
            flight = engine::tween::LocalMoveY(tile, -offset, seconds);
            break;
        case rules::kRight:
            flight = engine::tween::LocalMoveX(tile, offset, seconds);
            break;
        default:
            return flight;
    }
    return flight.SetEase(engine::Ease::Linear);
}

}  // namespace

void TileElement::InitTile(int32_t direction) {
    collider = GetComponent<engine::BoxCollider2D>();
    currentDirection = direction;

    // The skin's set of this direction, then the picture at the same position inside it.
    GameManager* gm = GameManager::instance;
    DataManager* data = gm ? gm->dataManager.get() : nullptr;
    if (data && tileSprite) {
        const BlockConfig* skin = EntryAt(data->blockConfigList, gm->blockSkinIndex);
        const BlockSet* set = skin ? EntryAt(skin->blockSetList, direction) : nullptr;
        const std::string* sprite = set ? EntryAt(set->directionSprite, direction) : nullptr;
        if (sprite) tileSprite->sprite = *sprite;
    }

    // The trail keeps the direction's colour and fades to half opacity at its tail.
    if (const engine::Color* color = EntryAt(trailColorArr, direction); color && trailRenderer) {
        engine::Gradient& gradient = trailRenderer->colorGradient;
        gradient.colorKeys.assign({{*color, 0.0f}, {*color, 1.0f}});
        gradient.alphaKeys.assign({{1.0f, 0.0f}, {0.5f, 1.0f}});
    }
}

// ---- the slide ------------------------------------------------------------------------------

void TileElement::MoveTile() {
    if (collider) collider->SetEnabled(false);
    const rules::TileScan scan = FindNearestCell();
    if (scan.LeavesCell()) ReleaseFromRotator();
    if (removed_ || !tileHolder) return;

    PlayDustVfx();
    gameObject()->SetParent(tileHolder->gameObject(), true);
    // A blocked tile keeps its last slide's distance, so it bumps in place after that long.
    const float seconds = kSecondsPerCell * static_cast<float>(targetDistance);
    slideTween_ = engine::tween::LocalMove(gameObject(), engine::Vec3::Zero(), seconds)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { EndSlide(); });
}

void TileElement::EndSlide() {
    if (collider && !gliding_ && !removed_) collider->SetEnabled(true);
    Bounce();
    DamageToNeighborCell();
    PlaySound(&AudioManager::bounceSound);
}

rules::TileScan TileElement::FindNearestCell() {
    switch (currentDirection) {
        case rules::kUp:
            return DetectCellUp();
        case rules::kLeft:
            return DetectCellLeft();
        case rules::kDown:
            return DetectCellDown();
        case rules::kRight:
            return DetectCellRight();
        default:
            return {};
    }
}

rules::TileScan TileElement::DetectCellUp() {
    return Detect(rules::kUp);
}
rules::TileScan TileElement::DetectCellLeft() {
    return Detect(rules::kLeft);
}
rules::TileScan TileElement::DetectCellDown() {
    return Detect(rules::kDown);
}
rules::TileScan TileElement::DetectCellRight() {
    return Detect(rules::kRight);
}

rules::TileScan TileElement::Detect(int32_t direction) {
    BoardController* controller = Controller();
    TileHolder* origin = tileHolder;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (!controller || !origin || !grid.ContainsIndex(origin->cellIndex)) return {};

    const SceneBoard board(controller->tileHolderList);
    const rules::TileScan scan = rules::FindNearestCell(grid, origin->cellIndex, direction, board);

    if (TileHolder* sawCell = CellAt(scan.sawCell)) nextSaw = sawCell->saw;
    if (scan.bounceAtTap) PlaySound(&AudioManager::bounceSound);
    switch (scan.outcome) {
        case rules::SlideOutcome::kOffBoard:
            TargetAway();
            break;
        case rules::SlideOutcome::kSawCut:
            ForgetTile(origin, this);
            awayDistance = scan.distance;
            KillTile();
            break;
        case rules::SlideOutcome::kStop:
            if (TileHolder* destination = CellAt(scan.destination)) {
                ForgetTile(origin, this);
                tileHolder = destination;
                destination->tile = this;
                targetDistance = scan.distance;
            }
            break;
        case rules::SlideOutcome::kNoMove:
            break;
    }
    if (const std::string line = rules::TileScanLogLine(scan); !line.empty()) {
        engine::Log::Info(line);
    }
    return scan;
}

void TileElement::TargetAway() {
    TileHolder* origin = tileHolder;
    PlayDustVfx();
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (origin && rules::IsDirection(currentDirection) && grid.ContainsIndex(origin->cellIndex)) {
        const int32_t away =
            rules::OffBoardFlightDistance(grid, origin->cellIndex, currentDirection);
        targetDistance = away;
        awayDistance = away;
        removed_ = true;
        FlyAlong(gameObject(), currentDirection, away).OnComplete([this] {
            CountRemoved();
            DestroyDust();
            engine::Destroy(gameObject());
        });
    }
    ForgetTile(origin, this);
    tileHolder = nullptr;
    if (collider) collider->SetEnabled(false);
}

// ---- destruction and feedback ---------------------------------------------------------------

void TileElement::PlayDustVfx() {
    engine::ParticleEffect* dust = dustVfx;
    if (!dust) return;
    engine::GameObject* dustObj = dust->gameObject();
    // A routine still running from the last move ends here: the dust starts again where the tile
    // is now, and comes back 2 s from now.
    dustWait_.Cancel();
    if (dustObj->parent() != gameObject()) {
        dustObj->SetParent(gameObject(), false);
        dustObj->transform().SetLocalPosition(engine::Vec3::Zero());
    }
    dustObj->SetParent(nullptr, true);
    dust->Play();
    dustWait_ = engine::Delay(this, kDustSeconds, [this] {
        if (engine::ParticleEffect* effect = dustVfx) {
            effect->gameObject()->SetParent(gameObject(), false);
            effect->transform().SetLocalPosition(engine::Vec3::Zero());
        }
    });
}

void TileElement::KillTile() {
    if (removed_) return;
    removed_ = true;
    // Whatever brought it here (a scan, a turn, a saw turned onto it), a tile on its way into a
    // saw cannot be tapped again.
    if (collider) collider->SetEnabled(false);
    StopMotion();
    PlayDustVfx();
    PlaySound(&AudioManager::sawSound);
    ReleaseFromRotator();

    // The flight runs in the frame of the tile's present cell. After a turn it has length 0 and
    // the tile is cut where it stands; a tile without a direction is cut where it stands too,
    // so every cut ends in its one count.
    const int32_t cells = awayDistance;
    engine::TweenHandle flight = FlyAlong(gameObject(), currentDirection, cells);
    if (!flight.IsActive()) {
        flight = engine::tween::LocalMove(gameObject(), transform().localPosition(), 0.0f);
    }
    flight.OnComplete([this] {
        if (SawElement* saw = nextSaw; saw && saw->bloodVfx) saw->bloodVfx->Play();
        CountRemoved();
        PlayHaptic(engine(), engine::HapticPreset::MediumImpact);
        DestroyDust();
        engine::Destroy(gameObject());
    });
}

void TileElement::BreakTile() {
    if (removed_) return;
    removed_ = true;
    StopMotion();
    ForgetTile(tileHolder, this);
    ReleaseFromRotator();

    engine::GameObject* explosion = explosionVfx ? scene().Instantiate(explosionVfx) : nullptr;
    if (explosion) {
        explosion->transform().SetPosition(transform().position());
        explosion->transform().SetLocalScale({kExplosionScale, kExplosionScale, kExplosionScale});
    }
    PlayHaptic(engine(), engine::HapticPreset::MediumImpact);
    if (explosion) engine::Destroy(explosion, kExplosionSeconds);
    CountRemoved();
    DestroyDust();
    engine::Destroy(gameObject());
}

void TileElement::BreakComboTiles() {
    if (removed_) return;
    BoardController* controller = Controller();
    const TileHolder* cell = tileHolder;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (controller && cell && grid.ContainsIndex(cell->cellIndex)) {
        const SceneBoard board(controller->tileHolderList);
        const rules::BoosterTargets targets = rules::BombTargets(grid, cell->cellIndex, board);
        // The bombed cell comes last in the list: the neighbours go first, this tile after them.
        for (int32_t i = 0; i + 1 < targets.count; ++i) {
            TileHolder* target = CellAt(targets.cells[static_cast<size_t>(i)]);
            if (TileElement* neighbor = target ? target->tile.get() : nullptr) {
                neighbor->BreakTile();
            }
        }
    }
    BreakTile();
}

void TileElement::Bounce() {
    engine::SpriteRenderer* sprite = tileSprite;
    if (!sprite) return;
    // A bump still shaking ends at rest first, so shakes never add up to an offset picture.
    shakeTween_.Kill(true);
    const bool vertical = currentDirection == rules::kUp || currentDirection == rules::kDown;
    const engine::Vec3 strength = vertical ? engine::Vec3{0.0f, kShakeStrength, 0.0f}
                                           : engine::Vec3{kShakeStrength, 0.0f, 0.0f};
    shakeTween_ = engine::tween::ShakePosition(sprite->gameObject(), kShakeSeconds, strength,
                                               kShakeVibrato, kShakeRandomness, true);
}

TileHolder* TileElement::GetNeighborCell() const {
    const TileHolder* cell = tileHolder;
    if (!cell) return nullptr;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (!grid.ContainsIndex(cell->cellIndex)) return nullptr;
    return CellAt(grid.Neighbor(cell->cellIndex, currentDirection));
}

void TileElement::DamageToNeighborCell() {
    const TileHolder* cell = GetNeighborCell();
    const TileElement* neighbor = cell ? cell->tile.get() : nullptr;
    engine::SpriteRenderer* sprite = neighbor ? neighbor->tileSprite.get() : nullptr;
    if (!sprite) return;
    const engine::Ref<engine::SpriteRenderer> flashed = sprite;
    engine::tween::ColorTo(sprite, engine::Color::Red(), kFlashSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([flashed] {
            engine::tween::ColorTo(flashed, engine::Color::White(), kFlashSeconds)
                .SetEase(engine::Ease::Linear);
        });
}

// ---- the quarter turn -----------------------------------------------------------------------

bool TileElement::CanRotate(int32_t step, int32_t nodeIndex) const {
    switch (directionInRotator) {
        case rules::kUp:
            return CanRotateTileUp(step, nodeIndex);
        case rules::kLeft:
            return CanRotateTileLeft(step, nodeIndex);
        case rules::kDown:
            return CanRotateTileDown(step, nodeIndex);
        case rules::kRight:
            return CanRotateTileRight(step, nodeIndex);
        default:
            return true;
    }
}

bool TileElement::CanRotateTileUp(int32_t step, int32_t nodeIndex) const {
    return CanRotateOnArm(rules::kUp, step, nodeIndex);
}
bool TileElement::CanRotateTileLeft(int32_t step, int32_t nodeIndex) const {
    return CanRotateOnArm(rules::kLeft, step, nodeIndex);
}
bool TileElement::CanRotateTileDown(int32_t step, int32_t nodeIndex) const {
    return CanRotateOnArm(rules::kDown, step, nodeIndex);
}
bool TileElement::CanRotateTileRight(int32_t step, int32_t nodeIndex) const {
    return CanRotateOnArm(rules::kRight, step, nodeIndex);
}

bool TileElement::CanRotateOnArm(int32_t arm, int32_t step, int32_t nodeIndex) const {
    BoardController* controller = Controller();
    const TileHolder* cell = tileHolder;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (!controller || !cell || !grid.ContainsIndex(cell->cellIndex)) return false;
    const SceneBoard board(controller->tileHolderList);
    const rules::CarriedPiece piece{rules::PieceKind::kTile, cell->cellIndex, arm,
                                    handIndexInRotator, nodeIndex};
    return rules::PieceTurnRefusal(grid, RotatorCellOf(rotatorParent), piece, step, board) ==
           rules::TurnRefusal::kNone;
}

void TileElement::RotateTile(int32_t step, int32_t nodeIndex) {
    PieceGlide::RotateByArm(*this, step, nodeIndex);
}

void TileElement::RotateTileUp(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kUp, step, nodeIndex);
}
void TileElement::RotateTileLeft(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kLeft, step, nodeIndex);
}
void TileElement::RotateTileDown(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kDown, step, nodeIndex);
}
void TileElement::RotateTileRight(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kRight, step, nodeIndex);
}

void TileElement::RotateOnArm(int32_t arm, int32_t step, int32_t nodeIndex) {
    BoardController* controller = Controller();
    TileHolder* from = tileHolder;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (removed_ || !controller || !from || !grid.ContainsIndex(from->cellIndex)) return;
    const SceneBoard board(controller->tileHolderList);
    const rules::CarriedPiece piece{rules::PieceKind::kTile, from->cellIndex, arm,
                                    handIndexInRotator, nodeIndex};
    const rules::PieceTurn turn =
        rules::PlanPieceTurn(grid, RotatorCellOf(rotatorParent), piece, step, board);
    TileHolder* to = CellAt(turn.landing.destination);
    if (!to) return;

    // The bump of a blocked tap still pending plays now, before the tile leaves its cell.
    slideTween_.Kill(true);
    if (collider) collider->SetEnabled(false);
    ForgetTile(from, this);
    tileHolder = to;
    nextSaw = turn.cutOnArrival ? to->saw.get() : nullptr;
    to->tile = this;

    gliding_ = true;
    const int32_t newDirection = turn.landing.newDirection;
    if (!PieceGlide::Start(gameObject(), turn.landing, step,
                           [this, newDirection] { Arrive(newDirection); })) {
        Arrive(newDirection);
    }
}

void TileElement::Arrive(int32_t newDirection) {
    gliding_ = false;
    directionInRotator = newDirection;
    // Cut only by a saw still standing on the cell: a saw of another rotator may have turned
    // away while the tile glided.
    SawElement* saw = nextSaw;
    const bool cut = saw && saw->tileHolder.get() == tileHolder.get();
    if (!cut) {
        nextSaw = nullptr;
        if (collider) collider->SetEnabled(true);
    }
    if (RotatorElement* carrier = rotatorParent) carrier->OnPieceArrived();
    if (cut) {
        if (saw->bloodVfx) saw->bloodVfx->Play();
        KillTile();
    }
}

void TileElement::StopMotion() {
    engine::tween::Kill(gameObject(), false);
    if (gliding_) {
        gliding_ = false;
        if (RotatorElement* carrier = rotatorParent) carrier->OnPieceArrived();
    }
}

void TileElement::ReleaseFromRotator() {
    if (RotatorElement* rotator = rotatorParent) {
        if (handIndexInRotator >= 0 &&
            static_cast<size_t>(handIndexInRotator) < rotator->rootHandList.size()) {
            if (RotatorHand* hand =
                    rotator->rootHandList[static_cast<size_t>(handIndexInRotator)]) {
                hand->ReleaseTileNode(nodeIndexInRotator);
            }
        }
    }
    rotatorParent = nullptr;
}

void TileElement::DestroyDust() {
    if (engine::ParticleEffect* dust = dustVfx) engine::Destroy(dust->gameObject());
}

void TileElement::OnDestroy() {
    // Dust detached by a running routine is not in the tile's tree; it goes with the tile
    // however the tile goes, a cleared board included.
    DestroyDust();
}

}  // namespace game
