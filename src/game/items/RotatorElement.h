#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/loop/Timers.h"
#include "game/configs/RotatorComponent.h"
#include "game/rules/RotatorTurn.h"

namespace game {

class RotatorHand;
class SawElement;
class SceneBoard;
class TileElement;
class TileHolder;
struct ScenePiece;

/// A rotator: stands in one cell and carries tiles and saws on up to four arms. A tap turns it by
/// the smallest clockwise number of quarter turns its tiles allow, or it refuses.
class RotatorElement : public engine::Component {
public:
    /// Seconds the refusal marker shows after every tap.
    static constexpr float kPressMarkerSeconds = 0.25f;

    /// The cell the rotator stands in; set before `InitRotator`.
    engine::Ref<TileHolder> tileHolder;
    /// Marker shown briefly on a tap; hidden at start; content.
    engine::Ref<engine::GameObject> rotWrong;
    /// Object under which all hands hang; a turn rotates it; content.
    engine::Ref<engine::GameObject> mainHandRoot;
    /// The four hands at the position of their direction code (0 up, 1 left, 2 down, 3 right);
    /// content.
    std::vector<engine::Ref<RotatorHand>> rootHandList;
    /// The board the rotator stands on; wired by its cell when the level is built.
    SceneBoard* board = nullptr;

    /// Builds the arms named by the record and collects the pieces on them. A pair with a
    /// direction outside 0..3 is skipped; a second pair for a direction already built is ignored
    /// with a warning naming the rotator's cell; arms stop at the grid's edge.
    void InitRotator(const RotatorComponent& rotComponent);

    /// The tap response: chooses the step, shows the marker, and either refuses ("CAN NOT
    /// ROTATE") or books every carried piece's move and turns the arms ("ROT STEP " + step). The
    /// tap area stays off until the arms and every glide of the pieces have ended.
    void Rotate();
    /// The smallest clockwise step 1, 2, 3 every carried piece accepts, or 0; logs one refusal
    /// line for each step refused.
    int32_t GetRotateStep();
    /// Whether every carried piece accepts `step`; logs the first refusal.
    bool CanRotateHand(int32_t step);
    /// Moves every carried piece by `step`: the whole turn is booked at once, hands in list order
    /// and entries in order, then every piece glides.
    void RotateHand(int32_t step);
    /// Shows `rotWrong` for `kPressMarkerSeconds`.
    void PlayPressAnim();

    /// From the tap that turned it until its arms and every piece it moved have arrived.
    bool IsTurning() const { return turning_; }
    /// Called by a carried piece whose glide has ended (or was cut short by its destruction).
    void OnPieceArrived();

    /// The carried pieces as the turn rules see them, in visiting order; empty entries left out.
    /// Their objects, in the same order, go to `*objects` when it is given.
    std::vector<rules::CarriedPiece> CarriedPieces(
        std::vector<ScenePiece>* objects = nullptr) const;

private:
    void SetTapArea(bool on);
    // Switches the tap area back on once the arms and every glide have ended.
    void TryEndTurn();

    bool turning_ = false;
    bool armTurning_ = false;
    std::vector<engine::Ref<TileElement>> glidingTiles_;
    std::vector<engine::Ref<SawElement>> glidingSaws_;
    engine::TimerHandle pressWait_;
};

}  // namespace game
