#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/GameScene.h"
#include "content/PlaySession.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/DateTime.h"
#include "engine/io/ManualClock.h"
#include "engine/io/TimeSpan.h"
#include "engine/loop/Engine.h"
#include "game/configs/LevelData.h"

namespace sim {

/// One level played headless through the game's own scene: in-memory settings, a fixed clock,
/// silent audio and haptics, every log line captured. Time runs in 60 fps frames; taps go
/// through the real input and pointer ray, and the level is started with the home screen's play
/// button, as a player would.
class SimSession {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    SimSession();
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    /// Builds the scene with a catalogue of `level` alone and plays it up to the game view.
    /// False with `*error` when the game does not get there.
    bool Start(const game::LevelData& level, std::string* error);

    /// How a whole game starts: the level shown (1 for the first), the stock, and optionally a
    /// board played for that level instead of the catalogue's.
    struct GameStart {
        int32_t level = 1;
        std::optional<game::LevelData> board;
        int32_t coins = 100;
        int32_t hammers = 3;
        int32_t bombs = 3;
        int32_t undos = 3;
        int32_t hints = 3;
        // The wall clock at the start, local time in a zone `utcOffset` ahead of UTC.
        engine::DateTime clock = kDefaultClock;
        engine::TimeSpan utcOffset;
    };
    static inline const engine::DateTime kDefaultClock =
        engine::DateTime::FromDate(2024, 5, 1, 10, 0, 0);
    /// Builds the whole game (shipped catalogue, settings in memory, services off), lets
    /// loading finish and stops on the home screen. False with `*error` when it does not get
    /// there.
    bool StartGame(const GameStart& start, std::string* error);
    /// Ends the game at once, as a kill would (nothing more is written), and starts it again
    /// on the stored settings it left, through the loading screen to the home screen.
    bool Restart(std::string* error);
    /// Clicks the button whose object is `name`, through the UI hit test. Empty when it acted;
    /// otherwise why not ("missing", "hidden", "not interactable", "covered"), which is also
    /// logged.
    std::string Press(const std::string& name);
    /// Lets `seconds` of game time pass, in whole frames; the clock moves with them.
    void Wait(double seconds);
    /// The player sets the device's clock by `span` (no game time passes).
    void SetClockBy(engine::TimeSpan span);
    /// The device moves to the time zone `utcOffset` ahead of UTC.
    void MoveToZone(engine::TimeSpan utcOffset);
    /// Frames until the board is at rest and no view is fading, at most `maxSeconds`.
    bool SettleGame(double maxSeconds);

    void Frames(int n);
    /// Frames until every slide, flight, glide and turn on the board has ended (checked over a
    /// few frames running, so a tile cut on arrival is gone too), at most `maxSeconds`.
    bool Settle(double maxSeconds);
    /// Runs out the wait that turns "no move left" into a failed level.
    void FinishOutOfMoves();

    /// Presses and releases the pointer on the centre of cell (x, y), then runs one frame.
    void TapCell(int x, int y);

    /// The game state's name, "IN_GAME", "LEVEL_CLEAR" ...
    std::string StateName() const;
    /// The final report as one JSON object (see the tool's usage).
    std::string ReportJson(const std::string& levelPath, const std::vector<int>& taps) const;
    /// The report of a whole game: the fields above, then the views fully shown (bottom to
    /// top), the level index, the stock, the cell a hint marks (or null) and the presses that
    /// did not act.
    struct RefusedPress {
        int line = 0;
        std::string name;
        std::string reason;
    };
    std::string GameReportJson(const std::string& levelPath, const std::vector<int>& taps,
                               const std::vector<RefusedPress>& pressRefused) const;

private:
    bool ViewsSettled() const;
    // The daily puzzle's record for the clock's date, its screen and the board it made.
    nlohmann::ordered_json DailyReport() const;
    bool RunLoading(std::string* error);

    std::shared_ptr<engine::CaptureLogSink> log_;
    std::unique_ptr<engine::Engine> engine_;
    engine::ManualClock* clock_ = nullptr;
    content::GameScene scene_;
    content::GameConfig config_;
    // What the game was built with, for a restart.
    content::GameScene::Options options_;
    std::unique_ptr<content::PlaySession> play_;
};

}  // namespace sim
