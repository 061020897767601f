#include "frontends/web/WebApp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "content/AssetPaths.h"
#include "content/FrontEndGame.h"
#include "content/SoundCatalogue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/MemorySettings.h"
#include "engine/io/TextFile.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UISystem.h"
#include "frontends/common/SoundSynth.h"
#include "frontends/web/BrowserPlatform.h"
#include "frontends/web/BrowserPortal.h"
#include "frontends/web/PageStatus.h"
#include "frontends/web/StorageJournal.h"
#include "frontends/web/StorageSettings.h"
#include "frontends/web/WorkerHintSearch.h"

namespace frontend {

namespace {

// Frames longer than this (a stalled tab, a debugger) count as this long, so the game never
// jumps; coming back to a hidden page counts as one ordinary frame.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kResumeFrameSeconds = 1.0 / 60.0;
// The background's bottom colour; the top is the camera's background colour.
constexpr engine::Color kBackgroundBottom = engine::Color::FromHex(0x2B2F6B);
// The sample rate the sounds are made at; the browser resamples them to its own.
constexpr int kClipSampleRate = 48000;
// Analytics lines kept in the page's storage, newest last.
constexpr const char* kJournalKey = "clearway-journal:analytics";
constexpr size_t kJournalLines = 200;
// The longest the first frame waits for the sprites' files.
constexpr double kSpriteWaitMilliseconds = 3000;
// The music has nothing above 3 kHz: made at a third of the rate it takes a third of the time,
// which keeps that one task short on a slow phone.
constexpr int kMusicSampleRate = 16000;
// A screen at rest (nothing drawn for kRestFrames frames, no input) runs every kRestLook-th
// frame only, the time between counted in full, so an idle page leaves the phone's main thread
// nearly alone; anything that changes, input, a resize or the page shown again brings every
// frame back at once.
constexpr int kRestFrames = 30;
constexpr int kRestLook = 4;
// A start-up task works for about this long (a piece of work can overrun it: one parse of the
// catalogue, one part of a sound), so the page's frames and input get their turn between tasks
// and none of them is long even on a phone four times slower than a desktop.
constexpr double kStepMilliseconds = 6.0;
// Sprites asked for in one start-up task: the page then reads and parses their files, a few
// milliseconds each on a slow phone, before the next task.
constexpr size_t kSpritesPerStep = 2;
// Once the loading screen has handed over, the rest (the music) takes less of each task, so a
// tap on the home screen waits less for its turn.
constexpr double kStepMillisecondsPlaying = 4.0;
constexpr int kMaxBoxes = 16;

}  // namespace

WebApp::WebApp() = default;

WebApp::~WebApp() {
    game_.reset();
    engine_.reset();
    if (console_) engine::Log::RemoveSink(console_);
}

const SvgHeader* WebApp::Header(const std::string& id) {
    auto it = headers_.find(id);
    if (it == headers_.end()) {
        std::string text, error;
        std::optional<SvgHeader> header;
        if (engine::TextFile::ReadAll(content::AssetPath("Assets/Sprites/" + id + ".svg"), &text,
                                      &error)) {
            header = SvgHeader::Parse(text);
        }
        if (!header) engine::Log::Warning("No sprite " + id);
        it = headers_.emplace(id, std::move(header)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void WebApp::Start() {
    browser::Mark("clearway-start");
    console_ = std::make_shared<ConsoleLog>();
    engine::Log::AddSink(console_);
    // The game's files are packed into the page's file system, Assets/ at its root (which is
    // also the working folder).
    content::SetAssetRoot(".");
    browser::PostStep();
}

void WebApp::Step() {
    const double start = browser::Now();
    const double deadline =
        start + (loadingReported_ ? kStepMillisecondsPlaying : kStepMilliseconds);
    switch (stage_) {
        case Stage::kEngine:
            StartEngine();
            stage_ = Stage::kSprites;
            break;
        case Stage::kSprites:
            if (PreloadSprites(deadline)) stage_ = Stage::kLevels;
            break;
        case Stage::kLevels:
            if (ReadLevels(deadline)) stage_ = Stage::kGame;
            break;
        case Stage::kGame:
            if (BuildGame(deadline)) {
                browser::Mark("clearway-scene-built");
                stage_ = Stage::kFirstTick;
            }
            break;
        case Stage::kFirstTick:
            // The game's first frame, unseen: every component's start runs here rather than
            // in the task of the first frame drawn.
            UpdateLetterbox();
            game_->BeforeFrame();
            engine_->Tick(static_cast<float>(kResumeFrameSeconds));
            game_->AfterFrame();
            stage_ = Stage::kPrepare;
            break;
        case Stage::kPrepare:
            // What the first frame shows, rendered and measured ahead, so that frame's own
            // task is short.
            UpdateLetterbox();
            drawList_->Build(*engine_, kBackgroundBottom);
            browser::Prepare(drawList_->commands(), drawList_->text());
            stage_ = Stage::kSounds;
            break;
        case Stage::kSounds:
            if (MakeSounds(deadline)) stage_ = Stage::kDone;
            ReportLoading();
            break;
        case Stage::kDone:
            break;
    }
    if (stage_ != Stage::kDone) browser::PostStep();
}

bool WebApp::ReadLevels(double deadline) {
    if (!levelSlices_) {
        levelSlices_ = std::make_unique<content::CatalogueSlices>();
    }
    bool done = false;
    while (!done && browser::Now() < deadline) {
        done = levelSlices_->Step();
    }
    if (!done) return false;
    catalogue_ = levelSlices_->Source();
    levelSlices_.reset();
    return true;
}

void WebApp::StartEngine() {
    engine_ = std::make_unique<engine::Engine>();
    // The page may have been hidden before the engine started.
    engine_->SetPaused(hidden_);
    storage_ = std::make_shared<LocalStorage>();
    benchFrames_ = browser::BenchFrames();
    if (benchFrames_ > 0) {
        // A frame-work run must not touch the player's progress.
        engine_->SetSettings(std::make_unique<engine::MemorySettings>());
    } else {
        engine_->SetSettings(std::make_unique<StorageSettings>(storage_));
    }

    // The sounds are made once the game is built, between the frames of the loading screen.
    clipIds_ = SoundSynth::ClipIds();
    // The music last and outside the loading: the home screen needs its short sounds at once,
    // while the music, the longest to make, starts by itself once it is made.
    const auto music = std::find(clipIds_.begin(), clipIds_.end(), content::sounds::kMusic);
    if (music != clipIds_.end()) std::rotate(music, music + 1, clipIds_.end());
    loadingClips_ = clipIds_.size() - (music != clipIds_.end() ? 1 : 0);
    audio_ = std::make_shared<WebAudioBackend>(clipIds_);
    engine_->audio().SetBackend(audio_);
    engine_->haptics().SetBackend(std::make_shared<WebHaptics>());
    // A page is not quit: the browser closes tabs.
    engine_->application().SetQuitHandler([] {});
    engine_->application().SetOpenUrlHandler([](const std::string& url) { browser::OpenUrl(url); });
}

bool WebApp::PreloadSprites(double deadline) {
    if (!drawList_) {
        checkRedraws_ = browser::CheckingRedraws();
        drawList_ = std::make_unique<CanvasDrawList>(
            [this](const std::string& id) { return Header(id); },
            [](int number, const std::string& id) { browser::RegisterSprite(number, id); });
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(content::AssetPath("Assets/Sprites"), ec)) {
            if (entry.path().extension() == ".svg")
                spriteIds_.push_back(entry.path().stem().string());
        }
    }
    // Every sprite starts loading now, so they are ready by the time they are drawn; their
    // sizes are read now too, rather than in the first frame. The page reads a sprite's file
    // right after the task that asked for it, so a task asks for a few only.
    const size_t end = std::min(spriteIds_.size(), spriteCount_ + kSpritesPerStep);
    while (spriteCount_ < end) {
        const std::string& id = spriteIds_[spriteCount_++];
        drawList_->Preload(id);
        Header(id);
        if (browser::Now() >= deadline) break;
    }
    return spriteCount_ == spriteIds_.size();
}

bool WebApp::BuildGame(double deadline) {
    if (!gameBuilder_) {
        StartBuild();
        return false;
    }
    while (!gameBuilder_->Step()) {
        if (browser::Now() >= deadline) return false;
    }
    game_ = gameBuilder_->Take();
    gameBuilder_.reset();
    ReportLoading();
    if (benchFrames_ > 0 && !game_->autoPlaying()) {
        engine::Log::Error("No level with a solution to play for the frame-work report");
    }
    // There is nothing to quit to in a browser.
    if (engine::GameObject* quit = engine_->scene().Find("SettingQuitButton")) {
        quit->SetActive(false);
    }
    return true;
}

void WebApp::StartBuild() {
    UpdateLetterbox();
    content::FrontEndGame::Options options;
    // A frame-work run plays the board only: no consent form or advertisement over it.
    options.autoPlay = benchFrames_ > 0;
    options.services = !options.autoPlay;
    options.systemReducedMotion = browser::PrefersReducedMotion();
    if (options.services) {
        // The page has no environment to override the services' file from.
        options.environment = [](const std::string&) { return std::optional<std::string>(); };
        journal_ = std::make_shared<StorageJournal>(storage_, kJournalKey, kJournalLines);
        options.analyticsJournal = [journal = journal_](const std::string& line,
                                                        std::string* error) {
            return journal->Append(line, error);
        };
        // Inside a games portal its services stand in for ours.
        if (BrowserPortal::Present()) {
            portal_ = std::make_shared<BrowserPortal>();
            options.servicePorts = portal_->Ports();
            engine::Log::Info("Services: the page's games portal.");
        }
    }
    options.catalogue = std::move(catalogue_);
    // A slow position's search must not hold up the page's frames.
    options.hintSearchPort = std::make_shared<WorkerHintSearch>();
    gameBuilder_ = std::make_unique<content::FrontEndGame::Builder>(*engine_, options);
}

void WebApp::UpdateLetterbox() {
    const browser::CanvasSize size = browser::QueryCanvasSize();
    const double ratio = CanvasPixelRatio(size.pixelRatio);
    const int pw = std::max(1, static_cast<int>(std::lround(size.width * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(size.height * ratio)));
    if (pw != pixelWidth_ || ph != pixelHeight_) {
        pixelWidth_ = pw;
        pixelHeight_ = ph;
        browser::SetCanvasPixels(pw, ph);
        restFrames_ = 0;
    }
    letterbox_ = Letterbox({static_cast<float>(std::max(1.0, size.width)),
                            static_cast<float>(std::max(1.0, size.height))},
                           {static_cast<float>(pw), static_cast<float>(ph)});
    if (engine_) engine_->SetScreenSize(letterbox_.viewportSize());
}

void WebApp::Frame(double milliseconds) {
    if (!game_ || hidden_ || stage_ < Stage::kSounds) return;
    if (frames_ == 0) {
        // The first frame waits (a moment) until what it shows has loaded, so it is whole;
        // the game does not run meanwhile.
        if (firstCall_ < 0) firstCall_ = milliseconds;
        UpdateLetterbox();
        // With every sprite loaded there is nothing to wait for, nor a list to build to see.
        if (browser::SpritesLoaded() < static_cast<int>(spriteIds_.size())) {
            drawList_->Build(*engine_, kBackgroundBottom);
            if (!browser::SpritesReadyFor(drawList_->commands()) &&
                milliseconds - firstCall_ < kSpriteWaitMilliseconds) {
                return;
            }
        }
    }
    const bool resting = restFrames_ >= kRestFrames && !game_->autoPlaying();
    if (resting && ++restSkipped_ % kRestLook != 0) return;
    double dt = lastFrame_ < 0 ? kResumeFrameSeconds : (milliseconds - lastFrame_) / 1000.0;
    dt = std::clamp(dt, 0.0, kMaxFrameSeconds);
    lastFrame_ = milliseconds;

    if (game_->autoPlaying()) dt = kResumeFrameSeconds;  // the same game at any frame rate

    // Resizes and turns of the phone land here, so the frame drawn next fits at once.
    UpdateLetterbox();
    const double start = browser::Now();
    if (portal_) portal_->RunCompletions();
    game_->BeforeFrame();
    engine_->Tick(static_cast<float>(dt));
    game_->AfterFrame();
    Announce();
    drawList_->Build(*engine_, kBackgroundBottom);
    restFrames_ = DrawIfChanged() ? 0 : restFrames_ + 1;
    if (game_->autoPlaying() && stage_ == Stage::kDone) {
        // Counted once every sound is made, so only the game's own work is in the figures.
        frameWork_.Add(browser::Now() - start);
        if (static_cast<int>(frameWork_.count()) == benchFrames_) ReportBench();
    }

    ++frames_;
    if (frames_ == 1) {
        browser::Mark("clearway-first-frame");
        browser::GameStarted();
    }
    ReportLoading();
    if (!homeMarked_ && game_->IsShown("HomeView")) {
        homeMarked_ = true;
        browser::Mark("clearway-home");
    }
}

bool WebApp::MakeSounds(double deadline) {
    // A part is not begun when one as long as the last would overrun the deadline (the first
    // of a task always is), so a task stays near its budget however long the parts run.
    double part = 0;
    for (bool first = true; nextClip_ < clipIds_.size(); first = false) {
        const double start = browser::Now();
        if (!first && start + part > deadline) break;
        const std::string& id = clipIds_[nextClip_];
        if (!making_) {
            const int rate = id == content::sounds::kMusic ? kMusicSampleRate : kClipSampleRate;
            making_ = SoundSynth::Make(id, rate);
        }
        if (!making_ || making_->Step()) {
            if (making_) audio_->AddClips({{id, making_->Take()}});
            making_.reset();
            ++nextClip_;
        }
        part = browser::Now() - start;
    }
    return nextClip_ == clipIds_.size();
}

void WebApp::ReportLoading() {
    // The loading screen's bar follows the sprites' files and the short sounds.
    if (loadingReported_) return;
    const int sprites = static_cast<int>(spriteIds_.size());
    const int done = std::min(browser::SpritesLoaded(), sprites) +
                     static_cast<int>(std::min(nextClip_, loadingClips_));
    const int total = sprites + static_cast<int>(loadingClips_);
    game_->SetLoadingSteps(done, total);
    loadingReported_ = done >= total;
}

bool WebApp::DrawIfChanged() {
    const Letterbox::Viewport& v = letterbox_.viewport();
    const std::vector<float>& commands = drawList_->commands();
    const std::string& text = drawList_->text();
    const PixelBox canvas{0, 0, pixelWidth_, pixelHeight_};
    // A sprite that turned ready since changes pictures whose commands stay the same.
    const int sprites = browser::SpritesVersion();
    const bool sameCanvas = drawnComplete_ && v == drawnViewport_ && pixelWidth_ == drawnWidth_ &&
                            pixelHeight_ == drawnHeight_ && sprites == drawnSprites_;
    // A screen at rest builds the very same list: nothing to work out.
    if (sameCanvas && commands == drawnCommands_ && text == drawnText_) return false;
    std::vector<DrawnItem> items = CanvasDrawList::Items(commands, text, v.x, v.y, canvas);
    // Only what changed since the last picture is drawn again, so a screen at rest costs the
    // page next to nothing and leaves its main thread to others (the service worker's updates
    // among them), and a moving tile costs its own few cells. A picture still missing sprites,
    // a new viewport or canvas size, is drawn whole.
    DirtyRegion region;
    if (sameCanvas) {
        region = DirtyRegion::Between(drawnItems_, items, canvas, kMaxBoxes);
    } else {
        region.full = true;
    }
    const BaseLayer::Plan plan = base_.Next(drawnItems_, items, sameCanvas);
    if (region.nothing()) {
        // The same pictures from a list built otherwise (text moved in its buffer).
        drawnItems_ = std::move(items);
        drawnCommands_ = commands;
        drawnText_ = text;
        return false;
    }
    // The leading commands the page keeps drawn, copied instead of drawn again.
    const size_t head = CanvasDrawList::HeadLength(commands, plan.items);
    browser::BaseDraw base;
    base.use = plan.items > 0;
    if (plan.rebuild) {
        base.build = commands.data();
        base.buildCount = head;
    }
    if (region.full) {
        if (base.use) {
            const std::vector<float> rest(commands.begin() + static_cast<std::ptrdiff_t>(head),
                                          commands.end());
            browser::Draw(v.x, v.y, v.width, v.height, rest, text, {}, base);
        } else {
            browser::Draw(v.x, v.y, v.width, v.height, commands, text, {}, base);
        }
    } else {
        // Box by box, each with the commands that touch it: a clip of one whole-pixel
        // rectangle draws exactly the pixels a full redraw would, where a clip of several
        // blends through a mask and rounds differently.
        std::vector<float> parts;
        std::vector<browser::DrawBox> boxes;
        for (const PixelBox& box : region.boxes) {
            DirtyRegion one;
            one.boxes = {box};
            const std::vector<float> touched =
                CanvasDrawList::Touched(commands, items, one, plan.items);
            parts.insert(parts.end(), touched.begin(), touched.end());
            boxes.push_back({box, parts.size()});
        }
        browser::Draw(v.x, v.y, v.width, v.height, parts, text, boxes, base);
        if (checkRedraws_) browser::CheckRedraw(v.x, v.y, v.width, v.height, commands, text);
    }
    drawnComplete_ = browser::SpritesReadyFor(commands);
    drawnSprites_ = sprites;
    drawnViewport_ = v;
    drawnWidth_ = pixelWidth_;
    drawnHeight_ = pixelHeight_;
    drawnItems_ = std::move(items);
    drawnCommands_ = commands;
    drawnText_ = text;
    return true;
}

void WebApp::Announce() {
    if (engine_->ui().focus().TakeExit() != engine::KeyboardFocus::Exit::kNone) {
        browser::FocusPageButton();
    }
    const content::FrontEndGame::Status status = game_->status();
    std::string line = AnnouncementLine(status);
    if (status.screen == screen_ && line == announced_) return;
    screen_ = status.screen;
    announced_ = std::move(line);
    browser::Announce(screen_, announced_);
}

void WebApp::ReportBench() {
    char json[256];
    std::snprintf(json, sizeof json,
                  "{\"level\":%d,\"frames\":%zu,\"median\":%.3f,\"p99\":%.3f,"
                  "\"cleared\":%d,\"failed\":%d}",
                  game_->autoPlayLevel() + 1, frameWork_.count(), frameWork_.Median(),
                  frameWork_.Percentile(99.0), game_->runsCleared(), game_->runsFailed());
    browser::ReportBench(json);
}

void WebApp::Pointer(int kind, double x, double y) {
    if (!engine_) return;
    restFrames_ = 0;
    const engine::Vec2 p =
        letterbox_.WindowToViewport({static_cast<float>(x), static_cast<float>(y)});
    engine::Input& input = engine_->input();
    switch (kind) {
        case 0:
            input.PointerPressed(p);
            break;
        case 1:
            input.PointerMoved(p);
            break;
        case 3:
            input.TouchPressed(p);
            break;
        default:
            input.PointerReleased(p);
            break;
    }
}

void WebApp::Key(int code, bool shift, bool pageStop) {
    if (!engine_) return;
    // The ring moves at once, not at the next frame of a screen at rest.
    restFrames_ = 0;
    engine_->ui().focus().SetOutsideStop(pageStop);
    using engine::KeyCode;
    // Only the keys the page forwards; anything else is ignored.
    for (const KeyCode key : {KeyCode::Tab, KeyCode::Enter, KeyCode::Space, KeyCode::Left,
                              KeyCode::Right, KeyCode::Up, KeyCode::Down}) {
        if (static_cast<int>(key) == code) engine_->input().KeyPressed(key, shift);
    }
}

void WebApp::Visibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // Before the engine has started (the first start-up task) it starts paused instead.
    if (!engine_) return;
    engine_->SetPaused(hidden);
    if (hidden) {
        const engine::SaveResult saved = engine_->settings().Save();
        if (!saved.ok) engine::Log::Warning("Saving the settings failed: " + saved.message);
    } else {
        lastFrame_ = -1;
        restFrames_ = 0;
    }
}

}  // namespace frontend
