#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/CatalogueSource.h"
#include "frontends/common/BaseLayer.h"
#include "frontends/common/FrameStats.h"
#include "frontends/common/Letterbox.h"
#include "frontends/common/SvgHeader.h"
#include "frontends/web/CanvasDrawList.h"

namespace engine {
class Engine;
class LogSink;
}  // namespace engine

namespace content {
class FrontEndGame;
}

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

    // Start-up in short tasks: Start starts the engine and the sprites' loading, ReadLevels
    // reads a slice of the level catalogue a task (called again until it returns true), Build
    // builds the game. Frames then come from the page.
    void Start();
    bool ReadLevels();
    void Build();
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
    // Start's steps, in order.
    void StartEngine();
    void PreloadSprites();
    void BuildGame();

    void UpdateLetterbox();
    // Replays the frame's draw list into the canvas (the parts that changed); false when it
    // shows what is there already.
    bool DrawIfChanged();
    // Makes the next sounds, a few milliseconds' worth.
    void MakeSounds();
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
    std::vector<std::string> clipIds_;
    size_t nextClip_ = 0;
    size_t spriteCount_ = 0;
    // The sounds the loading screen waits for: all but the music.
    size_t loadingClips_ = 0;
    bool loadingReported_ = false;
};

}  // namespace frontend
