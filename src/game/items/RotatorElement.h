#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/loop/Timers.h"
#include "game/configs/RotatorComponent.h"
#include "game/rules/BoardSession.h"
#include "game/rules/PieceMoves.h"
#include "game/rules/RotatorTurn.h"
#include "game/rules/ValueBoard.h"

namespace game {

class RotatorHand;
class SawElement;
class SceneBoard;
class TileElement;
class TileHolder;

/// A rotator: stands in one cell and carries tiles and saws on up to four arms. A tap turns it by
/// the smallest clockwise number of quarter turns its tiles allow, or it refuses; the board
/// session decides and books it, the rotator shows it.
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
    /// Builds rotator `index` of `position` as it stands mid-level: its arms turned by its turns,
    /// carrying the pieces it still holds (which must already stand in their cells).
    void InitFromPosition(const rules::ValueBoard& position, int32_t index);

    /// The tap response, as the board session booked it: shows the marker, logs the refused
    /// steps ("CAN NOT ROTATE ...") and either the refusal or the step ("ROT STEP " + step), and
    /// turns the arms with every carried piece. The tap area stays off until the arms and every
    /// glide of the pieces have ended.
    void Rotate(const rules::SessionTap& tap);
    /// Shows the booked turn of `step`: `moves` go into the cells, every carried piece glides and
    /// a saw's victim is cut. `pieces` are the carried pieces the turn was booked for, by entry
    /// (hands in slot order, nodes outward), as the moves name them.
    void RotateHand(int32_t step, const rules::PieceMoves& moves,
                    std::span<const rules::CarriedPiece> pieces);
    /// Shows `rotWrong` for `kPressMarkerSeconds`.
    void PlayPressAnim();

    /// From the tap that turned it until its arms and every piece it moved have arrived.
    bool IsTurning() const { return turning_; }
    /// Called by a carried piece whose glide has ended (or was cut short by its destruction).
    void OnPieceArrived();

protected:
    void OnDestroy() override;

private:
    void SetTapArea(bool on);
    // Switches the tap area back on once the arms and every glide have ended.
    void TryEndTurn();

    bool turning_ = false;
    bool armTurning_ = false;
    std::vector<engine::Ref<TileElement>> glidingTiles_;
    std::vector<engine::Ref<SawElement>> glidingSaws_;
    engine::TimerHandle pressWait_;
    rules::BoardSession::MotionTicket turnMotion_;
};

}  // namespace game
