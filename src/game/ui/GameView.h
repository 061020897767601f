#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/loop/Timers.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseView.h"

namespace game::rules {
class HintSearch;
}

namespace game {

class BoardController;
class BoosterButton;

// The in-game display: level number, moves left, the first level's tutorial hint, the home and
// replay buttons, the four booster buttons (hammer, bomb, undo, hint), the short notices of the
// undo and the hint, and the marker over the tile or rotator a hint names.
class GameView : public BaseView {
public:
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Text> movesTxt;
    engine::Ref<BoosterButton> bombBtn;
    engine::Ref<BoosterButton> hammerBtn;
    engine::Ref<BoosterButton> undoBtn;
    engine::Ref<BoosterButton> hintBtn;
    // The first level index at which the undo and the hint can be used; content.
    int32_t undoFirstLevel = 0;
    int32_t hintFirstLevel = 0;
    // A short notice over the bottom of the board, and its text; it goes by itself.
    engine::Ref<engine::GameObject> noticeObj;
    engine::Ref<engine::Text> noticeTxt;
    // The pulsing ring over the cell a hint names, in the board's world; content.
    engine::Ref<engine::GameObject> hintMarker;
    // Whether a board proved lost with moves still left is shown as such (the moves label in
    // `lostMovesColor`, a notice); content.
    bool showLostBoard = false;
    engine::Color movesColor = engine::Color::White();
    engine::Color lostMovesColor = engine::Color::White();
    engine::Ref<engine::GameObject> tutObj;
    // Whose board session's moves the moves text follows; content wires it.
    engine::Ref<BoardController> boardController;
    // Where the hint's search runs; content wires one that keeps it off the frame where the
    // front end has one, else it runs at once inside the press.
    std::shared_ptr<rules::HintSearch> hintSearch;

    void InitView() override;
    void UpdateMovesTxt(int32_t moves);
    void HideTut();

    // Button handlers; each plays the click sound first.
    void BackToHome();
    void Replay();
    // A booster button: buy more when none is owned, arm one (and spend it) when some are,
    // nothing while it is locked.
    void ShowHammerBooster();
    void ShowBoomBooster();
    // The undo: buy more when none is owned; otherwise take back the level's last action and
    // spend one, or say there is nothing to take back (spending nothing).
    void ShowUndoBooster();
    // The hint: buy more when none is owned; otherwise ask for the first tap of a shortest line
    // that still clears the level. When the answer comes, mark it and spend one, or say that
    // none is left (spending nothing).
    void ShowHintBooster();

    // The cell the marker stands on, or -1 when no hint is shown.
    int32_t HintCell() const { return hintCell_; }
    // A hint has been asked for and its answer has not come yet: the button pulses.
    bool HintSearching() const { return hintSearching_; }
    // Takes the marker away and drops a search still running: the next tap or press after a
    // hint does, and anything that changes the position it was asked for.
    void ClearHint();
    // Shows `text` in the notice for `kNoticeSeconds`.
    void ShowNotice(const std::string& text);
    bool NoticeShown() const;

    static constexpr float kNoticeSeconds = 3.0f;
    // One swell and fall of the hint's ring.
    static constexpr float kHintPulseSeconds = 1.0f;
    // One swell and fall of the hint button while its search runs: quicker than the ring, so
    // the two do not read as one signal.
    static constexpr float kHintThinkingSeconds = 0.6f;
    static constexpr float kHintThinkingScale = 1.08f;
    static constexpr const char* kNothingToUndoText = "Nothing to undo";
    static constexpr const char* kNoWayThroughText = "No way through from here";
    static constexpr const char* kWaysOnText = "Undo, Replay or buy moves to go on";
    static constexpr const char* kNoHintText = "No hint found this time";
    // The level label over the daily puzzle's board.
    static constexpr const char* kDailyLabel = "DAILY";
    static constexpr const char* kLostBoardText = "This board can no longer be cleared";
    // Positions the settled board's check may look at: a bounded look that, when it runs out,
    // says nothing. About 5 us a position on desktop, so at most a few frames once the board
    // has rested.
    static constexpr size_t kLostCheckStates = 5'000;
    // Seconds the board must stay at rest before that look: taps in quick succession do not
    // pay for one each.
    static constexpr float kLostCheckDelay = 0.4f;

    // The board at rest has been proved lost with the moves left.
    bool BoardLost() const { return boardLost_; }

protected:
    void Awake() override;
    void Start() override {}
    void Update() override;

private:
    void ShowHint(int32_t cell);
    // Takes the search's answer once it has come, and acts on it.
    void TakeHintAnswer();
    void StopThinking();
    void HideNotice();
    // After every settle of the board: is it still winnable with the moves left?
    void CheckLostBoard();
    void SetBoardLost(bool lost);

    int32_t hintCell_ = -1;
    bool boardLost_ = false;
    // The press that showed the hint is not the tap that takes it away.
    bool hintJustShown_ = false;
    engine::TweenHandle hintPulse_;
    bool hintSearching_ = false;
    engine::TweenHandle thinkingPulse_;
    engine::TimerHandle noticeTimer_;
    engine::TimerHandle lostCheck_;
};

}  // namespace game
