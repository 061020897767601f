#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/CatalogueSource.h"
#include "content/FrontEndGame.h"
#include "frontends/common/BaseLayer.h"
#include "frontends/common/FrameStats.h"
#include "frontends/common/Letterbox.h"
#include "frontends/common/SoundSynth.h"
#include "frontends/common/SvgHeader.h"
#include "frontends/web/CanvasDrawList.h"

namespace engine {
class Engine;
class LogSink;
}  // namespace engine

namespace frontend {

class BrowserPortal;
class LocalStorage;
class StorageJournal;
class WebAudioBackend;

// The browser game: the scene drawn into the page's canvas each animation frame, fed by the
// page's pointer, with its settings in the page's storage, its sound through Web Audio and
// vibration for haptics. The page's script forwards its events to the functions below.
class WebApp {
public:
    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Start-up in short tasks, so that no task of the page's is long even on a slow phone:
    // Start posts the first, and each Step does the next few milliseconds of work and posts
    // the next. In order: the engine; the sprites' loading, a batch a task; the level catalogue,
    // a slice a task; the game, a part or a few a task; its first frame, run unseen; what the
    // first frame drawn shows, prepared; the sounds, a part or a few a task, the music last.
    // Frames come from the page meanwhile and draw once the game is built and prepared.
    void Start();
    void Step();
    // One animation frame at page time `milliseconds`.
    void Frame(double milliseconds);

    // Pointer events in CSS pixels of the canvas: 0 down, 1 move, 2 up, 3 another finger down
    // while the first is held.
    void Pointer(int kind, double x, double y);
    // A key went down: its engine::KeyCode number (Tab, Enter, Space and the arrows), whether
    // Shift was held, and whether the page's own button stands in the Tab order after the
    // game's buttons (Tab past the last one goes there, see Announce).
    void Key(int code, bool shift, bool pageStop);
    // The page was hidden (or is being left) or shown again.
    void Visibility(bool hidden);

private:
    // The start-up's stages, in order; each returns true once its work is done, else leaves
    // the rest for the next task once `deadline` (page time) has passed.
    enum class Stage { kEngine, kSprites, kLevels, kGame, kFirstTick, kPrepare, kSounds, kDone };
    void StartEngine();
    bool PreloadSprites(double deadline);
    bool ReadLevels(double deadline);
    // The game is built a part at a time, more than one a task when they are quick.
    void StartBuild();
    bool BuildGame(double deadline);
    // Makes sounds, a part at a time, until the deadline or all are made.
    bool MakeSounds(double deadline);

    void UpdateLetterbox();
    // Replays the frame's draw list into the canvas (the parts that changed); false when it
    // shows what is there already.
    bool DrawIfChanged();
    // Tells the loading screen how far the sprites and sounds are.
    void ReportLoading();
    // Tells the page when what the player sees has changed, and hands the keyboard to the
    // page's own button when Tab has gone past the game's.
    void Announce();
    void ReportBench();
    const SvgHeader* Header(const std::string& id);

    std::shared_ptr<engine::LogSink> console_;
    std::shared_ptr<LocalStorage> storage_;
    std::shared_ptr<StorageJournal> journal_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<WebAudioBackend> audio_;
    // The page's games portal, when it provides one.
    std::shared_ptr<BrowserPortal> portal_;
    std::unique_ptr<content::FrontEndGame::Builder> gameBuilder_;
    std::unique_ptr<content::FrontEndGame> game_;
    std::unique_ptr<CanvasDrawList> drawList_;
    std::unique_ptr<content::CatalogueSlices> levelSlices_;
    content::CatalogueSource catalogue_;
    std::unordered_map<std::string, std::optional<SvgHeader>> headers_;
    Letterbox letterbox_{{1, 1}, {1, 1}};
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    double lastFrame_ = -1;
    bool hidden_ = false;
    bool homeMarked_ = false;
    int frames_ = 0;
    // The frame-work report: the largest level's solution played at a fixed step.
    int benchFrames_ = 0;
    FrameStats frameWork_;
    double firstCall_ = -1;
    // What the canvas shows: the last draw list replayed into it, and its items.
    std::vector<float> drawnCommands_;
    std::string drawnText_;
    std::vector<DrawnItem> drawnItems_;
    BaseLayer base_;
    Letterbox::Viewport drawnViewport_;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    bool drawnComplete_ = false;
    int drawnSprites_ = -1;
    bool checkRedraws_ = false;
    // Frames in a row that drew nothing.
    int restFrames_ = 0;
    int restSkipped_ = 0;
    std::string screen_;
    std::string announced_;
    Stage stage_ = Stage::kEngine;
    std::vector<std::string> clipIds_;
    // Clips made and handed to the page; the one being made.
    size_t nextClip_ = 0;
    std::optional<SoundSynth::Maker> making_;
    // The sprites' ids, and how many have started loading.
    std::vector<std::string> spriteIds_;
    size_t spriteCount_ = 0;
    // The sounds the loading screen waits for: all but the music.
    size_t loadingClips_ = 0;
    bool loadingReported_ = false;
};

}  // namespace frontend
