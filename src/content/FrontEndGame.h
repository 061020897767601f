#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/CatalogueSource.h"
#include "content/HintSearchPort.h"
#include "content/ServicePorts.h"

namespace engine {
class Engine;
}

namespace content {

class AutoPlayer;
class GameScene;
class SessionObserver;

// The game as a front end sees it: built into the front end's engine, told about each frame
// and asked what the player sees. The scene behind it, its managers and views, stay content's
// and the game's, so a front end needs only the engine's headers and this one.
class FrontEndGame {
public:
    struct Options {
        // Consent, advertising and analytics; off for frame-time runs, which play the board only.
        bool services = true;
        // The front end's own services; when unset, our local stand-ins (ServicesSetup) serve.
        std::optional<ServicePorts> servicePorts;
        // The player's data folder, for the services' files; empty keeps analytics in memory.
        std::string dataDir;
        // Reads an environment variable for the services; the process environment when unset.
        std::function<std::optional<std::string>(const std::string&)> environment;
        // When set, the analytics lines go here instead of a file in `dataDir`.
        std::function<bool(const std::string& line, std::string* error)> analyticsJournal;
        // The level catalogue read elsewhere (ReadCatalogueInBackground); when unset the scene
        // reads the shipped one itself.
        CatalogueSource catalogue;
        // Plays the largest level's stored solution through the real input, over and over.
        bool autoPlay = false;
        // The system asks for less motion (the browser's prefers-reduced-motion): Reduce
        // motion is on unless the player has set it in the settings.
        bool systemReducedMotion = false;
        // Runs the hint's search on a thread of its own, so the frames go on while it looks;
        // otherwise it runs inside the press.
        bool hintOnThread = false;
        // The front end's own place for the hint's search (a browser's worker); it comes
        // before `hintOnThread`.
        std::shared_ptr<HintSearchPort> hintSearchPort;
    };

    // World units per canvas unit: the camera shows the 1920-unit-high canvas as this many
    // world units, so a cell of edge 1 is 100 canvas units on screen.
    static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

    // Builds the scene with the shipped configuration, and the auto player when asked for and
    // some level has a solution to play (see autoPlaying).
    static std::unique_ptr<FrontEndGame> Build(engine::Engine& engine, const Options& options);
    // The same build a part at a time, for a front end that keeps its tasks short (the
    // browser's): the engine must not run until Step has returned true; Take then hands over
    // the game Build would have made.
    class Builder {
    public:
        Builder(engine::Engine& engine, const Options& options);
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;
        // Builds the next part; true once the game is whole.
        bool Step();
        std::unique_ptr<FrontEndGame> Take();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };
    ~FrontEndGame();
    FrontEndGame(const FrontEndGame&) = delete;
    FrontEndGame& operator=(const FrontEndGame&) = delete;

    // Before each Tick: the auto player's input, if it plays.
    void BeforeFrame();
    // After each Tick: the session's story in the log.
    void AfterFrame();
    // Tells the player something about the game itself (the store) in the notice over the
    // screen, and in the log; only the log without the local services.
    void ShowNotice(const std::string& text);
    static constexpr double kNoticeSeconds = 6.0;

    // The front end's own loading work (sprites decoded, sounds made): the loading screen's bar
    // follows it and hands over only once `done` reaches `total`.
    void SetLoadingSteps(int done, int total);

    // Whether the named view (its object's name) is fully shown.
    bool IsShown(const std::string& viewName) const;

    // What the player is looking at, for a front end to tell assistive technology.
    struct Status {
        enum class Result { kNone, kCleared, kFailed };
        // The object name of the popup on top, else "DailyView" (open over home), "HomeView" or
        // "GameView"; "LoadingView"
        // until the loading screen has handed over.
        std::string screen;
        // The level on the home screen's button or being played, 1 for the first.
        int32_t level = 0;
        // During a level (and on its result), else -1.
        int32_t movesLeft = -1;
        Result result = Result::kNone;
        // Where the keyboard is: the focused button's name ("PLAY", "Music: ON"), or the board
        // square under the cursor ("Row 2, column 3, tile"); empty when neither.
        std::string focus;
        bool focusOnBoard = false;
        // The board played is the daily puzzle's, not a level's.
        bool daily = false;
    };
    Status status() const;

    // False when auto play was asked for but no level has a solution.
    bool autoPlaying() const { return player_ != nullptr; }
    // The auto player's level (0-based) and its solution runs that cleared it or did not; -1
    // and zeros when it does not play.
    int32_t autoPlayLevel() const;
    int runsCleared() const;
    int runsFailed() const;

    // The whole scene, for the front ends' test programs.
    GameScene& scene() { return *scene_; }

private:
    FrontEndGame();

    std::unique_ptr<GameScene> scene_;
    std::unique_ptr<SessionObserver> observer_;
    std::unique_ptr<AutoPlayer> player_;
};

}  // namespace content
