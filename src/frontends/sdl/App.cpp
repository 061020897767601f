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
#include <future>

#include "content/AssetPaths.h"
#include "content/AutoPlayer.h"
#include "content/GameScene.h"
#include "content/SessionObserver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/io/ConsoleLogSink.h"
#include "engine/io/FileLogSink.h"
#include "engine/io/Log.h"
#include "engine/io/MemorySettings.h"
#include "engine/io/SettingsPaths.h"
#include "engine/io/SqliteSettings.h"
#include "engine/loop/Engine.h"
#include "frontends/sdl/FontLocator.h"
#include "frontends/sdl/SceneRenderer.h"
#include "frontends/sdl/Screenshot.h"
#include "frontends/sdl/SdlAudioDevice.h"
#include "frontends/sdl/SdlHaptics.h"
#include "frontends/sdl/SpriteCache.h"
#include "frontends/sdl/TextCache.h"
#include "game/configs/LevelCatalogue.h"
#include "game/managers/DataManager.h"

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
    std::string error;
    if (auto store = engine::SqliteSettings::Open(path, &error)) {
        engine::Log::Info("Settings: " + path);
        engine_->SetSettings(std::move(store));
        return;
    }
    engine::Log::Error("Cannot open the settings store " + path + ": " + error);
    engine::Log::Warning("Playing on settings held in memory: progress will not be kept");
    engine_->SetSettings(std::make_unique<engine::MemorySettings>());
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
    engine::Input& input = engine_->input();
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                const engine::Vec2 p = letterbox_.WindowToViewport(
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    input.PointerPressed(p);
                } else {
                    input.PointerReleased(p);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.PointerMoved(letterbox_.WindowToViewport(
                {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts.
            const engine::Vec2 p = letterbox_.NormalizedToViewport({e.tfinger.x, e.tfinger.y});
            if (e.type == SDL_FINGERDOWN && activeFinger_ < 0) {
                activeFinger_ = 1;
                activeFingerId_ = e.tfinger.fingerId;
                input.PointerPressed(p);
            } else if (activeFinger_ >= 0 && e.tfinger.fingerId == activeFingerId_) {
                if (e.type == SDL_FINGERMOTION) {
                    input.PointerMoved(p);
                } else if (e.type == SDL_FINGERUP) {
                    input.PointerReleased(p);
                    activeFinger_ = -1;
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                case SDLK_g:
                    input.KeyPressed(engine::KeyCode::G);
                    break;
                case SDLK_c:
                    input.KeyPressed(engine::KeyCode::C);
                    break;
                case SDLK_ESCAPE:
                    input.KeyPressed(engine::KeyCode::Escape);
                    break;
                case SDLK_SPACE:
                    input.KeyPressed(engine::KeyCode::Space);
                    break;
                case SDLK_F12:
                    RequestScreenshot();
                    break;
                default:
                    break;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!minimised_) {
                        minimised_ = true;
                        engine_->SetPaused(true);
                        if (audio_) audio_->SetPaused(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimised_) {
                        minimised_ = false;
                        engine_->SetPaused(false);
                        if (audio_) audio_->SetPaused(false);
                    }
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
            break;
        default:
            break;
    }
}

void App::SaveScreenshot() {
    const std::string dir = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char name[64];
    std::snprintf(name, sizeof name, "clearway-%03d.png", ++screenshots_);
    const std::string path = (std::filesystem::path(dir) / name).string();
    std::string error;
    if (Screenshot::Save(renderer_, path, &error)) {
        engine::Log::Info("Saved screenshot " + path);
    } else {
        engine::Log::Warning("Screenshot failed: " + error);
    }
}

void App::PrintBenchReport(int32_t level, int cleared, int failed) const {
    std::printf("Frame times, level %d's solution played %d times (%d cleared, %d not):\n",
                level + 1, cleared + failed, cleared, failed);
    std::printf("  update: %s\n", updateTimes_.Summary().c_str());
    std::printf("  draw:   %s\n", drawTimes_.Summary().c_str());
    std::fflush(stdout);
}

int App::Run() {
    console_ = std::make_shared<engine::ConsoleLogSink>(stderr);
    engine::Log::AddSink(console_);
    if (!options_.logFile.empty()) {
        std::string error;
        file_ = engine::FileLogSink::Open(options_.logFile, &error);
        if (file_) {
            engine::Log::AddSink(file_);
        } else {
            engine::Log::Warning("Cannot write the log file: " + error);
        }
    }

    // The level catalogue is read while the window opens, which mostly waits on the graphics
    // driver; the scene takes it when it is built.
    struct Catalogue {
        std::shared_ptr<game::LevelSortConfig> levels;
        std::string error;
    };
    std::future<Catalogue> catalogue = std::async(std::launch::async, [] {
        Catalogue read;
        read.levels = game::LevelCatalogue::Load(content::AssetPath(game::LevelCatalogue::kPath),
                                                 &read.error);
        ReleaseFreedMemory();
        return read;
    });

    std::string error;
    const auto fonts = FontLocator::Locate(options_.fontPath, &error);
    if (!fonts || !TextCache::CheckFonts(*fonts, &error)) {
        engine::Log::Error("No font for the game's text: " + error);
        return 1;
    }
    if (!StartVideo()) return 1;
    text_ = TextCache::Open(renderer_, *fonts, &error);
    if (!text_) {
        engine::Log::Error("No font for the game's text: " + error);
        return 1;
    }
    sprites_ = std::make_unique<SpriteCache>(renderer_, content::AssetPath("Assets/Sprites"));
    sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, *sprites_, *text_);

    struct sigaction action {};
    action.sa_handler = OnScreenshotSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
    // Over a file-size limit a write then fails with EFBIG, which the writers report, instead
    // of the signal killing the game.
    std::signal(SIGXFSZ, SIG_IGN);

    engine_ = std::make_unique<engine::Engine>();
    OpenSettings();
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

    UpdateLetterbox();
    content::GameScene::Options sceneOptions;
    sceneOptions.config = content::GameConfig::LoadDefault();
    sceneOptions.catalogueSource = [&catalogue](std::string* catalogueError) {
        Catalogue read = catalogue.get();
        if (catalogueError) *catalogueError = read.error;
        return read.levels;
    };
    // A frame-time run plays the board only: no consent form or advertisement over it.
    if (options_.benchFrames <= 0) {
        sceneOptions.services = content::ServicesSetup::Options::LoadDefault();
        sceneOptions.services->dataDir =
            options_.dataDir.empty() ? engine::DefaultDataDir() : options_.dataDir;
    }
    content::GameScene scene = content::GameScene::Build(*engine_, sceneOptions);
    content::SessionObserver observer(scene);
    std::unique_ptr<content::AutoPlayer> player;
    int32_t benchLevel = -1;
    if (options_.benchFrames > 0) {
        const game::DataManager* data = scene.dataManager;
        if (data && data->levelConfig)
            benchLevel = content::AutoPlayer::LargestLevel(*data->levelConfig);
        if (benchLevel < 0) {
            engine::Log::Error("No level with a solution to play for the frame-time report");
            return 1;
        }
        player = std::make_unique<content::AutoPlayer>(*engine_, scene, benchLevel);
    }

    uint64_t last = SDL_GetPerformanceCounter();
    int frames = 0;
    bool homeReported = false;
    while (running_) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        UpdateLetterbox();
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
        if (!running_) break;
        if (minimised_) {
            // Nothing to show: wait for the window to come back, without advancing time.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        double dt = std::min(Seconds(frameStart - last), kMaxFrameSeconds);
        if (player) dt = kBenchStep;  // the same game at any frame rate
        last = frameStart;

        const uint64_t t0 = SDL_GetPerformanceCounter();
        if (player) player->BeforeFrame();
        engine_->Tick(static_cast<float>(dt));
        const uint64_t t1 = SDL_GetPerformanceCounter();
        observer.Update();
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

        ++frames;
        if (frames == 1) {
            engine::Log::Info("Start-up: first frame after " +
                              std::to_string(MillisecondsSinceStart()) + " ms");
        }
        if (!homeReported && observer.IsShown("HomeView")) {
            homeReported = true;
            engine::Log::Info("Start-up: home screen interactive after " +
                              std::to_string(MillisecondsSinceStart()) + " ms");
        }
        if (options_.maxFrames > 0 && frames >= options_.maxFrames) running_ = false;
        if (options_.benchFrames > 0 && frames >= options_.benchFrames) running_ = false;
        if (!player) {
            // A working vsync paces the loop by itself (at the screen's rate, even above the
            // game's). Without one (no vsync, or a virtual display that only claims it) keep to
            // the game's frame rate, waking a millisecond early.
            const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart);
            SDL_DisplayMode mode{};
            const int refresh =
                SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                    ? mode.refresh_rate
                    : 60;
            const bool paced = vsync_ && spent >= 0.5 / refresh;
            const int fps = engine_->application().targetFrameRate();
            const double period = 1.0 / (fps > 0 ? fps : 60);
            if (!paced && spent < period - 0.001) {
                SDL_Delay(static_cast<Uint32>((period - 0.001 - spent) * 1000.0));
            }
        }
    }

    if (player) PrintBenchReport(benchLevel, player->runsCleared(), player->runsFailed());
    const engine::SaveResult saved = engine_->settings().Save();
    if (!saved.ok) engine::Log::Error("Saving the settings failed: " + saved.message);
    Shutdown();
    return 0;
}

void App::Shutdown() {
    // The game goes first: its objects may still stop sounds or write settings on the way out,
    // and destroying the engine closes the settings store.
    engine_.reset();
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
