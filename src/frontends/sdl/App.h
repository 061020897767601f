#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/CatalogueSource.h"
#include "frontends/common/FrameStats.h"
#include "frontends/common/Letterbox.h"
#include "frontends/sdl/CommandLine.h"

struct SDL_Keysym;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_Renderer;
struct SDL_TouchFingerEvent;
struct SDL_Window;
union SDL_Event;

namespace content {
class FrontEndGame;
}

namespace engine {
class Engine;
class LogSink;
class RetryingSettings;
}  // namespace engine

namespace frontend {

// Hands the heap memory freed so far back to the system where the C library keeps it
// (the heaps of worker threads, which the main thread does not reuse).
void ReleaseFreedMemory();

class SceneRenderer;
class SdlAudioDevice;
class SpriteCache;
class TextCache;

// The desktop game: a window with the game's scene in it, its sound and haptics, its stored
// settings, and the frame loop that feeds the engine input and frame time.
class App {
public:
    explicit App(CommandLine::Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs until the window is closed or the game quits; the process exit code.
    int Run();

    // Asks for a screenshot at the end of the next frame; safe from a signal handler.
    static void RequestScreenshot();

private:
    // Start-up, in order; false when the game cannot run (the reason is logged).
    void OpenLogs();
    bool OpenWindow();
    bool StartVideo();
    void CatchSignals();
    void StartEngine();
    void OpenSettings();
    // Tries the store again when it is due and puts what the player must know on screen.
    void KeepStore();
    bool BuildGame(content::CatalogueSource catalogue);

    // One turn of the frame loop: input, then the game's step and its picture.
    void RunFrame();
    void TickAndDraw(double dt);
    // Tells the loading screen how far the sound effects are.
    void ReportLoading();
    void ReportStartup();
    void KeepFrameRate(uint64_t frameStart);

    void HandleEvent(const SDL_Event& event);
    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void HandleKey(const SDL_Keysym& keysym, bool repeat);
    void HandleWindow(uint8_t windowEvent);
    void SetMinimised(bool minimised);

    void UpdateLetterbox();
    void SaveScreenshot();
    void Shutdown();
    void PrintBenchReport() const;

    CommandLine::Options options_;
    std::shared_ptr<engine::LogSink> console_;
    std::shared_ptr<engine::LogSink> file_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<content::FrontEndGame> game_;
    // The engine's store, when it is the player's (not a frame-time run's memory).
    engine::RetryingSettings* store_ = nullptr;
    Letterbox letterbox_{{1, 1}, {1, 1}};
    bool running_ = true;
    bool minimised_ = false;
    int activeFinger_ = -1;
    int64_t activeFingerId_ = 0;
    // The counter the next screenshot's name tries first.
    int screenshots_ = 1;
    uint64_t lastFrame_ = 0;
    int frames_ = 0;
    bool homeReported_ = false;
    bool loadingReported_ = false;
    FrameStats updateTimes_;
    FrameStats drawTimes_;
};

}  // namespace frontend
