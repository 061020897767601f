#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/GameScene.h"
#include "content/PlaySession.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/DateTime.h"
#include "engine/io/ManualClock.h"
#include "engine/io/MemorySettings.h"
#include "engine/loop/Engine.h"
#include "game/configs/LevelData.h"
#include "game/rules/BoardSession.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {
class AudioManager;
class BoardController;
class BoardGenerator;
class DataManager;
class GameManager;
class TileHolder;
class UIManager;
}  // namespace game

namespace clearway::testing {

// The whole game scene, built headless through content::GameScene, with in-memory settings, a
// settable clock, recording audio and haptics and a captured log. Time advances in fixed 60 fps
// frames; taps and clicks go through the real input, UI hit test and pointer ray, driven by
// content::PlaySession (play()).
//
//   GameHarness h;            // shipped configuration and catalogue, empty store
//   h.StartGame();            // loading screen runs until the home screen is shown
//   h.ClickButton(h.FindButton("HomePlayButton"));
//   h.TapCell(2, 3);
class GameHarness {
public:
    struct Options {
        // Stored before start-up.
        std::map<std::string, int32_t> storedInts;
        std::map<std::string, std::string> storedStrings;
        // A store to run on, for a restart on the same progress; a fresh one when null.
        std::shared_ptr<engine::MemorySettings> store;
        // When not empty, the catalogue holds exactly these levels (written to a temporary
        // file and loaded the way the game loads the shipped one).
        std::vector<game::LevelData> levels;
        // Another catalogue file; ignored when `levels` is set. Empty: the shipped one.
        std::string cataloguePath;
        // The configuration; the shipped Assets/config.json when unset.
        std::optional<content::GameConfig> config;
        // Local time the clock stands at, in a zone `utcOffset` ahead of UTC.
        engine::DateTime now = engine::DateTime::FromDate(2024, 5, 1, 10, 0, 0);
        engine::TimeSpan utcOffset;
        // Where the hint's search runs; at once, inside the press, when null.
        std::shared_ptr<game::rules::HintSearch> hintSearch;
    };

    static constexpr float kFrameTime = content::PlaySession::kFrameTime;

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Time.
    void Frames(int n = 1);
    // Whole frames at 60 fps: round(seconds * 60).
    void Seconds(double seconds);
    // Frames until `done` holds, at most `maxSeconds`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    // Input. A tap's press gets a frame of its own, which the call runs; its release comes in
    // the next frame, as on a touch screen.
    void TapScreen(engine::Vec2 screen);
    // Taps the centre of cell (x, y) of the current board: world centre, through the camera, to
    // a screen point. The board reacts on the press.
    void TapCell(int x, int y);
    // Press and release at the centre of the button's rectangle through the real UI hit test,
    // over the two frames a click takes. Returns whether the press reached this button (false:
    // covered, hidden or not clickable).
    bool ClickButton(engine::Button* button);
    void PressKey(engine::KeyCode key);

    // Flows. StartGame runs the loading screen until the home screen has faded in; PlayLevel
    // starts level `index` from the home screen's play button and waits for the game view.
    void StartGame();
    void PlayLevel(int32_t index);

    // Lookups.
    engine::Button* FindButton(const std::string& name) const;
    engine::GameObject* FindObject(const std::string& name) const;
    engine::Vec2 CellScreenPoint(int x, int y) const;
    engine::Vec2 ButtonScreenPoint(const engine::Button* button) const;
    // Cell (x, y) of the current board, or null.
    game::TileHolder* Cell(int x, int y) const;

    // The game.
    content::PlaySession& play() const { return *play_; }
    content::GameScene& scene() { return scene_; }
    const content::GameScene& scene() const { return scene_; }
    game::GameManager& gameManager() const;
    game::AudioManager& audioManager() const;
    game::UIManager& ui() const;
    game::BoardGenerator& boardGenerator() const;
    game::BoardController& boardController() const;
    // The live level: the board controller's session.
    game::rules::BoardSession& session() const;
    game::DataManager& dataManager() const;

    // The services.
    engine::Engine& engine() const { return *engine_; }
    engine::MemorySettings& settings() const { return *store_; }
    const std::shared_ptr<engine::MemorySettings>& store() const { return store_; }
    engine::ManualClock& clock() const { return *clock_; }
    engine::RecordingAudioBackend& audio() const { return *audio_; }
    engine::RecordingHaptics& haptics() const { return *haptics_; }
    engine::CaptureLogSink& log() const { return *log_; }
    const content::GameConfig& config() const { return config_; }

private:
    std::shared_ptr<engine::MemorySettings> store_;
    std::shared_ptr<engine::RecordingAudioBackend> audio_;
    std::shared_ptr<engine::RecordingHaptics> haptics_;
    std::shared_ptr<engine::CaptureLogSink> log_;
    engine::ManualClock* clock_ = nullptr;
    std::string tempCatalogue_;
    content::GameConfig config_;
    std::unique_ptr<engine::Engine> engine_;
    content::GameScene scene_;
    std::unique_ptr<content::PlaySession> play_;
};

}  // namespace clearway::testing
