#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/loop/Timers.h"
#include "game/items/SceneBoard.h"
#include "game/rules/BoardSession.h"

namespace game {

class TileElement;
class TileHolder;

/// Turns taps on the board into game actions: during play a tap on a tile slides it and a tap
/// on a rotator turns it; with a booster armed, a tap on a tile spends it there through the
/// hammer or bomb routine. The board session decides and books each of them; the scene shows
/// what it booked. Owns the board being played.
class BoardController : public engine::Component {
public:
    /// Seconds a booster routine keeps the board busy.
    static constexpr float kBoosterSeconds = 1.0f;
    /// Seconds the board takes to cross-fade to the position an undo returns to.
    static constexpr float kUndoSeconds = 0.25f;

    /// Why `Undo` took nothing back, or `kNone` when it did.
    enum class UndoRefusal : uint8_t {
        kNone,
        kNotPlaying,     // home, or no game
        kWon,            // the win has been shown
        kOutOfMoves,     // the out-of-moves popup is up
        kPopup,          // another popup is over the board
        kBooster,        // a booster is armed or working
        kNotAtRest,      // something booked is still being shown, or an undo is
        kNothingToUndo,  // the level stands at its start
    };

    /// The board's cells in `cellIndex` order; replaced by every `GenBoard`.
    std::vector<engine::Ref<TileHolder>> tileHolderList;
    /// The live level: its position, moves and tiles left, and the outcome. Loaded by every
    /// build; the cells and pieces are its view.
    rules::BoardSession session;
    /// The board being played over those cells: its grid, cell edge and lookups. Every cell and
    /// piece of a built level holds a reference to it.
    SceneBoard sceneBoard{tileHolderList, session};
    /// Hammer effect shown over the chosen tile; content.
    engine::Ref<engine::GameObject> hammerObj;
    /// The tile chosen for the running booster.
    engine::Ref<TileElement> currentBoosterTile;

    /// A tap on `cell` during play: the session books it (a tile or a rotator costs a move) and
    /// the cell's piece shows it, with its sound and haptic. Returns the session's booking.
    rules::SessionTap TapCell(int32_t cell);
    /// A tap on the centre of the square at `c`, taken as a finger's touch-down there is (the
    /// keyboard's cursor taps this way).
    void TapSquare(rules::Cell c);

    /// Takes back the last action of the level while the board is at rest: the session returns
    /// to the position before it, a hammer or bomb it used goes back to the wallet, and the
    /// board cross-fades to that position over `kUndoSeconds`, taking no taps meanwhile; it
    /// settles at the end. Plays what a tap plays. Returns why it refused, or `kNone`.
    UndoRefusal Undo();
    /// An undo's cross-fade is under way.
    bool Undoing() const { return fading_; }

    /// Destroys `cells` and the pieces they hold, and clears the list.
    static void DestroyCells(std::vector<engine::Ref<TileHolder>>& cells);

    /// The hammer: shown over the chosen tile's cell for a second, then the tile breaks.
    void ProcessingHammer();
    /// The bomb: the chosen tile and its four neighbours break at once; play resumes a second
    /// later.
    void ProcessingBoom();

    /// Ends a booster routine still waiting, as when its board is left: nothing more is
    /// broken, the hammer effect and the booster hint go away, and the state is left alone. An
    /// undo's cross-fade ends too: the board it fades out is gone at once.
    void EndPendingRoutines();

protected:
    void Update() override;

private:
    // One touch-down on the board: the armed booster's target, or a tap booked.
    void TapAt(engine::Vec2 screen);
    // The object whose collider the ray through the screen point hits first, or null.
    engine::GameObject* ObjectAt(engine::Vec2 screen);
    // The end of both routines: play resumes unless the level was left or ended meanwhile.
    void EndBoosterRoutine();
    UndoRefusal UndoRefusalNow() const;
    // Builds the session's position over the board shown and fades one into the other.
    void CrossFadeToPosition();
    void EndCrossFade();

    engine::TimerHandle routine_;
    // The undo's cross-fade: the cells fading out and the motion that keeps the board unsettled.
    std::vector<engine::Ref<TileHolder>> fadingCells_;
    engine::TimerHandle fade_;
    SceneBoard::MotionTicket fadeMotion_;
    bool fading_ = false;
};

}  // namespace game
