#include "frontends/sdl/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "content/AssetPaths.h"
#include "content/CatalogueSource.h"
#include "content/FrontEndGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/io/ConsoleLogSink.h"
#include "engine/io/FileLogSink.h"
#include "engine/io/Log.h"
#include "engine/io/MemorySettings.h"
#include "engine/io/RetryingSettings.h"
#include "engine/io/SettingsPaths.h"
#include "engine/loop/Engine.h"
#include "frontends/sdl/FontLocator.h"
#include "frontends/sdl/SceneRenderer.h"
#include "frontends/sdl/Screenshot.h"
#include "frontends/sdl/SdlAudioDevice.h"
#include "frontends/sdl/SdlHaptics.h"
#include "frontends/sdl/SpriteCache.h"
#include "frontends/sdl/TextCache.h"

namespace frontend {

namespace {

volatile std::sig_atomic_t g_screenshotRequested = 0;

void OnScreenshotSignal(int) {
    g_screenshotRequested = 1;
}

// Frames longer than this (a drag of the window, a breakpoint) count as this long, so the game
// never jumps.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kBenchStep = 1.0 / 60.0;

// Taken while the program is being set up, before main: start-up times are counted from here.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

long long MillisecondsSinceStart() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 g_processStart)
        .count();
}

double SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void ReleaseFreedMemory() {
#ifdef __GLIBC__
    // Memory a worker thread freed stays with its own heap, where the main thread cannot reuse
    // it; give it back to the system instead (the catalogue's parse tree is several megabytes).
    malloc_trim(0);
#endif
}

App::App(CommandLine::Options options) : options_(std::move(options)) {}

App::~App() {
    Shutdown();
}

void App::RequestScreenshot() {
    g_screenshotRequested = 1;
}

bool App::StartVideo() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // When drawing falls back to the software renderer, it draws straight into the window
    // rather than through a GL texture (which would load a GL driver only to show the result).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Touch reaches us as touch; the mouse events SDL would make from it are ignored.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow("Clearway", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.windowWidth, options_.windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // The frame report measures the work, not the wait for the screen.
    const bool wantVsync = options_.benchFrames == 0;
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (wantVsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        engine::Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    engine::Log::Info(std::string("Renderer: ") + info.name + (vsync_ ? ", vsync" : ""));
    return true;
}

void App::OpenSettings() {
    if (options_.benchFrames > 0 && options_.dataDir.empty()) {
        // A frame-time run must not touch the player's progress.
        engine_->SetSettings(std::make_unique<engine::MemorySettings>());
        return;
    }
    const std::string dir = options_.dataDir.empty() ? engine::DefaultDataDir() : options_.dataDir;
    const std::string path = (std::filesystem::path(dir) / "settings.db").string();
    // A store that does not open now is tried again while the game plays (KeepStore).
    auto store = std::make_unique<engine::RetryingSettings>(path, SecondsSinceStart());
    store_ = store.get();
    if (store->Saving()) engine::Log::Info("Settings: " + path);
    engine_->SetSettings(std::move(store));
}

void App::KeepStore() {
    if (!store_) return;
    store_->Retry(SecondsSinceStart());
    if (auto notice = store_->TakeNotice()) game_->ShowNotice(*notice);
}

void App::UpdateLetterbox() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    letterbox_ = Letterbox({static_cast<float>(ww), static_cast<float>(wh)},
                           {static_cast<float>(dw), static_cast<float>(dh)});
    if (engine_) engine_->SetScreenSize(letterbox_.viewportSize());
}

void App::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(e.button);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(e.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger);
            break;
        case SDL_KEYDOWN:
            HandleKey(e.key.keysym, e.key.repeat != 0);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e.window.event);
            break;
        default:
            break;
    }
}

// Touch reaches the game as touch (see StartVideo): the mouse events SDL makes from it are
// skipped here.
void App::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    const engine::Vec2 p =
        letterbox_.WindowToViewport({static_cast<float>(button.x), static_cast<float>(button.y)});
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        engine_->input().PointerPressed(p);
    } else {
        engine_->input().PointerReleased(p);
    }
}

void App::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    engine_->input().PointerMoved(
        letterbox_.WindowToViewport({static_cast<float>(motion.x), static_cast<float>(motion.y)}));
}

void App::HandleFinger(const SDL_TouchFingerEvent& finger) {
    // The first finger down is the pointer until it lifts; a finger going down while it is held
    // is a tap for the board.
    engine::Input& input = engine_->input();
    const engine::Vec2 p = letterbox_.NormalizedToViewport({finger.x, finger.y});
    if (finger.type == SDL_FINGERDOWN) {
        if (activeFinger_ < 0) {
            activeFinger_ = 1;
            activeFingerId_ = finger.fingerId;
            input.PointerPressed(p);
        } else {
            input.TouchPressed(p);
        }
    } else if (activeFinger_ >= 0 && finger.fingerId == activeFingerId_) {
        if (finger.type == SDL_FINGERMOTION) {
            input.PointerMoved(p);
        } else if (finger.type == SDL_FINGERUP) {
            input.PointerReleased(p);
            activeFinger_ = -1;
        }
    }
}

void App::HandleKey(const SDL_Keysym& keysym, bool repeat) {
    const SDL_Keycode key = keysym.sym;
    if (key == SDLK_F12) {
        if (!repeat) RequestScreenshot();
        return;
    }
    // The keys that move the focus or the board's cursor repeat while held, as a keyboard's
    // do; the others act once a press.
    static constexpr struct {
        SDL_Keycode sdl;
        engine::KeyCode game;
        bool authoring;
        bool repeats;
    } kKeys[] = {
        {SDLK_g, engine::KeyCode::G, true, false},
        {SDLK_c, engine::KeyCode::C, true, false},
        {SDLK_ESCAPE, engine::KeyCode::Escape, false, false},
        {SDLK_SPACE, engine::KeyCode::Space, false, false},
        {SDLK_RETURN, engine::KeyCode::Enter, false, false},
        {SDLK_KP_ENTER, engine::KeyCode::Enter, false, false},
        {SDLK_TAB, engine::KeyCode::Tab, false, true},
        {SDLK_LEFT, engine::KeyCode::Left, false, true},
        {SDLK_RIGHT, engine::KeyCode::Right, false, true},
        {SDLK_UP, engine::KeyCode::Up, false, true},
        {SDLK_DOWN, engine::KeyCode::Down, false, true},
    };
    const bool authoring = CommandLine::AuthoringKeys(options_);
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    for (const auto& k : kKeys) {
        if (k.sdl != key || (repeat && !k.repeats) || (k.authoring && !authoring)) continue;
        engine_->input().KeyPressed(k.game, shift);
    }
}

void App::HandleWindow(uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetMinimised(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            SetMinimised(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_->SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!minimised_) engine_->SetPaused(false);
            break;
        default:
            break;
    }
}

void App::SetMinimised(bool minimised) {
    if (minimised == minimised_) return;
    minimised_ = minimised;
    engine_->SetPaused(minimised);
    if (audio_) audio_->SetPaused(minimised);
}

void App::SaveScreenshot() {
    const std::string dir = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
    std::string error;
    const std::string path = Screenshot::Save(renderer_, dir, &screenshots_, &error);
    if (!path.empty()) {
        engine::Log::Info("Saved screenshot " + path);
    } else {
        engine::Log::Warning("Screenshot failed: " + error);
    }
}

void App::PrintBenchReport() const {
    const int32_t level = game_->autoPlayLevel();
    const int cleared = game_->runsCleared();
    const int failed = game_->runsFailed();
    std::printf("Frame times, level %d's solution played %d times (%d cleared, %d not):\n",
                level + 1, cleared + failed, cleared, failed);
    std::printf("  update: %s\n", updateTimes_.Summary().c_str());
    std::printf("  draw:   %s\n", drawTimes_.Summary().c_str());
    std::fflush(stdout);
}

int App::Run() {
    OpenLogs();
    // The level catalogue is read while the window opens, which mostly waits on the graphics
    // driver; the game takes it when it is built.
    content::CatalogueSource catalogue = content::ReadCatalogueInBackground(ReleaseFreedMemory);
    if (!OpenWindow()) return 1;
    CatchSignals();
    StartEngine();
    if (!BuildGame(std::move(catalogue))) return 1;

    lastFrame_ = SDL_GetPerformanceCounter();
    while (running_) RunFrame();

    if (game_->autoPlaying()) PrintBenchReport();
    const engine::SaveResult saved = engine_->settings().Save();
    if (!saved.ok) engine::Log::Error("Saving the settings failed: " + saved.message);
    Shutdown();
    return 0;
}

void App::OpenLogs() {
    console_ = std::make_shared<engine::ConsoleLogSink>(stderr);
    engine::Log::AddSink(console_);
    if (options_.logFile.empty()) return;
    std::string error;
    file_ = engine::FileLogSink::Open(options_.logFile, &error);
    if (file_) {
        engine::Log::AddSink(file_);
    } else {
        engine::Log::Warning("Cannot write the log file: " + error);
    }
}

bool App::OpenWindow() {
    std::string error;
    const auto fonts = FontLocator::Locate(options_.fontPath, &error);
    if (!fonts || !TextCache::CheckFonts(*fonts, &error)) {
        engine::Log::Error("No font for the game's text: " + error);
        return false;
    }
    if (!StartVideo()) return false;
    text_ = TextCache::Open(renderer_, *fonts, &error);
    if (!text_) {
        engine::Log::Error("No font for the game's text: " + error);
        return false;
    }
    sprites_ = std::make_unique<SpriteCache>(renderer_, content::AssetPath("Assets/Sprites"));
    sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, *sprites_, *text_);
    return true;
}

void App::CatchSignals() {
    struct sigaction action {};
    action.sa_handler = OnScreenshotSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
    // Over a file-size limit a write then fails with EFBIG, which the writers report, instead
    // of the signal killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
}

void App::StartEngine() {
    engine_ = std::make_unique<engine::Engine>();
    OpenSettings();
    std::string error;
    audio_ = SdlAudioDevice::Open(&error);
    if (audio_) {
        engine_->audio().SetBackend(audio_->mixer());
        engine::Log::Info("Audio: " + audio_->driverName() + ", " +
                          std::to_string(audio_->mixer()->sampleRate()) + " Hz");
    } else {
        engine::Log::Warning("No audio device (" + error + "): the game runs silent");
    }
    if (auto haptics = SdlHaptics::Open()) engine_->haptics().SetBackend(haptics);
    engine_->application().SetQuitHandler([this] { running_ = false; });
    engine_->application().SetOpenUrlHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            engine::Log::Warning("Cannot open " + url + ": " + SDL_GetError());
        }
    });
}

bool App::BuildGame(content::CatalogueSource catalogue) {
    UpdateLetterbox();
    content::FrontEndGame::Options gameOptions;
    gameOptions.catalogue = std::move(catalogue);
    // A frame-time run plays the board only: no consent form or advertisement over it.
    gameOptions.autoPlay = options_.benchFrames > 0;
    gameOptions.services = !gameOptions.autoPlay;
    gameOptions.hintOnThread = true;
    gameOptions.dataDir = options_.dataDir.empty() ? engine::DefaultDataDir() : options_.dataDir;
    game_ = content::FrontEndGame::Build(*engine_, gameOptions);
    if (gameOptions.autoPlay && !game_->autoPlaying()) {
        engine::Log::Error("No level with a solution to play for the frame-time report");
        return false;
    }
    return true;
}

void App::RunFrame() {
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    UpdateLetterbox();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (!running_) return;
    if (minimised_) {
        // Nothing to show: wait for the window to come back, without advancing time.
        SDL_WaitEventTimeout(nullptr, 100);
        lastFrame_ = SDL_GetPerformanceCounter();
        return;
    }
    // A frame-time run plays the same game at any frame rate.
    const double dt = game_->autoPlaying()
                          ? kBenchStep
                          : std::min(Seconds(frameStart - lastFrame_), kMaxFrameSeconds);
    lastFrame_ = frameStart;

    ReportLoading();
    TickAndDraw(dt);
    ++frames_;
    ReportStartup();
    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) running_ = false;
    if (options_.benchFrames > 0 && frames_ >= options_.benchFrames) running_ = false;
    if (!game_->autoPlaying()) KeepFrameRate(frameStart);
}

void App::TickAndDraw(double dt) {
    const uint64_t t0 = SDL_GetPerformanceCounter();
    game_->BeforeFrame();
    engine_->Tick(static_cast<float>(dt));
    const uint64_t t1 = SDL_GetPerformanceCounter();
    game_->AfterFrame();
    KeepStore();
    const uint64_t t2 = SDL_GetPerformanceCounter();
    sceneRenderer_->Draw(*engine_, letterbox_.viewport());
    if (g_screenshotRequested) {
        g_screenshotRequested = 0;
        SaveScreenshot();
    }
    SDL_RenderPresent(renderer_);
    const uint64_t t3 = SDL_GetPerformanceCounter();
    updateTimes_.Add(Seconds(t1 - t0) * 1000.0);
    drawTimes_.Add(Seconds(t3 - t2) * 1000.0);
}

void App::ReportLoading() {
    // Sprites are read as the screens first draw them; the effects are made on the audio
    // device's thread, and the loading screen hands over once they are there.
    if (loadingReported_ || !audio_) return;
    const int total = audio_->effectsTotal();
    const int done = std::min(audio_->effectsMade(), total);
    game_->SetLoadingSteps(done, total);
    loadingReported_ = done >= total;
}

void App::ReportStartup() {
    if (frames_ == 1) {
        engine::Log::Info("Start-up: first frame after " +
                          std::to_string(MillisecondsSinceStart()) + " ms");
    }
    if (!homeReported_ && game_->IsShown("HomeView")) {
        homeReported_ = true;
        engine::Log::Info("Start-up: home screen interactive after " +
                          std::to_string(MillisecondsSinceStart()) + " ms");
    }
}

void App::KeepFrameRate(uint64_t frameStart) {
    // A working vsync paces the loop by itself (at the screen's rate, even above the game's).
    // Without one (no vsync, or a virtual display that only claims it) keep to the game's frame
    // rate, waking a millisecond early.
    const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart);
    SDL_DisplayMode mode{};
    const int refresh = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                            ? mode.refresh_rate
                            : 60;
    const bool paced = vsync_ && spent >= 0.5 / refresh;
    const int fps = engine_->application().targetFrameRate();
    const double period = 1.0 / (fps > 0 ? fps : 60);
    if (!paced && spent < period - 0.001) {
        SDL_Delay(static_cast<Uint32>((period - 0.001 - spent) * 1000.0));
    }
}

void App::Shutdown() {
    // The game goes first: its objects may still stop sounds or write settings on the way out,
    // and destroying the engine closes the settings store.
    engine_.reset();
    game_.reset();
    audio_.reset();
    sceneRenderer_.reset();
    sprites_.reset();
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    if (SDL_WasInit(0)) SDL_Quit();
    if (file_) engine::Log::RemoveSink(file_);
    if (console_) engine::Log::RemoveSink(console_);
    file_.reset();
    console_.reset();
}

}  // namespace frontend
