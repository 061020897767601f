#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Haptics.h"
#include "engine/io/LogSink.h"
#include "frontends/common/AudioClip.h"
#include "frontends/common/DirtyRegion.h"
#include "frontends/web/KeyValueStorage.h"

// The page's side of the browser build: thin wrappers over what the page's script (the runtime
// loaded before the game) offers. Only the browser build compiles this.
namespace frontend {

// The page's local storage.
class LocalStorage : public KeyValueStorage {
public:
    std::map<std::string, std::string> Entries(const std::string& prefix) const override;
    bool Set(const std::string& key, const std::string& value, std::string* error) override;
    bool Remove(const std::string& key, std::string* error) override;
};

// Sound through Web Audio: one voice per source, each with its own gain, clips as audio
// buffers. The page starts its audio context at the first tap (browsers allow sound only after
// one); a looping voice asked for before that (the music) starts then, short sounds are dropped.
class WebAudioBackend : public engine::AudioBackend {
public:
    // Clips are known by these ids from the start; their sound comes with AddClips.
    explicit WebAudioBackend(const std::vector<std::string>& clipIds);
    // Hands the clips' sound to the page; voices of a clip asked for before start with it.
    void AddClips(const std::map<std::string, AudioClip>& clips);

    void Play(const engine::AudioVoice& voice) override;
    void Stop(uint64_t source) override;
    void SetVolume(uint64_t source, float volume) override;

private:
    std::map<std::string, int> numbers_;
};

// Haptic presets as vibration patterns; silently nothing where the browser cannot vibrate.
class WebHaptics : public engine::HapticsBackend {
public:
    void Play(engine::HapticPreset preset) override;
};

// Log lines to the browser console: information, warnings and errors at their own levels.
class ConsoleLog : public engine::LogSink {
public:
    void Write(engine::LogLevel level, std::string_view text) override;
};

namespace browser {
// Opens `url` in a new tab that cannot reach back to the game's page.
void OpenUrl(const std::string& url);
// The canvas's size in CSS pixels and the device pixel ratio.
struct CanvasSize {
    double width = 0;
    double height = 0;
    double pixelRatio = 1;
};
CanvasSize QueryCanvasSize();
// Sets the canvas's backing store to `width` x `height` pixels.
void SetCanvasPixels(int width, int height);
// A box of the canvas to draw again, with its commands: those of `commands` up to `end`,
// after the previous box's.
struct DrawBox {
    PixelBox box;
    size_t end = 0;
};
// The page's kept picture of the frame's leading commands (see BaseLayer): `build` holds those
// commands when it is to be drawn again first; `use` has each box start from a copy of it, the
// commands given being the ones after them.
struct BaseDraw {
    const float* build = nullptr;
    size_t buildCount = 0;
    bool use = false;
};
// Replays drawing commands into the viewport: the whole frame when `boxes` is empty, else
// each box's commands clipped to it.
void Draw(int viewportX, int viewportY, int viewportWidth, int viewportHeight,
          const std::vector<float>& commands, const std::string& text,
          const std::vector<DrawBox>& boxes, const BaseDraw& base = {});
// Does ahead what drawing `commands` does the first time only (rendering their sprites at
// their sizes, measuring their texts), so the frame that draws them is quicker.
void Prepare(const std::vector<float>& commands, const std::string& text);
// Whether the page checks each partly redrawn frame against a full redraw (its tests do).
bool CheckingRedraws();
// Has the page draw the whole frame elsewhere and compare it with what the canvas shows.
void CheckRedraw(int viewportX, int viewportY, int viewportWidth, int viewportHeight,
                 const std::vector<float>& commands, const std::string& text);
// A count that changes whenever a sprite turns ready to draw or fails: what was drawn before
// may then be drawn differently.
int SpritesVersion();
// How many registered sprites have loaded (or failed to).
int SpritesLoaded();
// Starts loading sprite `id` (its SVG file) under `number`.
void RegisterSprite(int number, const std::string& id);
// Whether every sprite `commands` draw has loaded (or failed to).
bool SpritesReadyFor(const std::vector<float>& commands);
// The frame count the page's address asks a frame-work report for (?bench-frames=N), or 0.
int BenchFrames();
// Hands the frame-work report to the page (window.clearwayBench) and the console.
void ReportBench(const std::string& json);
// Milliseconds of the page's high-resolution clock.
double Now();
// Has the game's cw_step run in a task of its own, soon: posted as a message to the page
// itself, so the page's input and frames still get their turn before it, where a chain of
// timeouts would also wait 4 ms at each link.
void PostStep();
// Sets a performance mark of the page (for its own timing).
void Mark(const char* name);
// Hides the page's own loading indicator once the game draws.
void GameStarted();
// Whether the browser asks for less motion (prefers-reduced-motion: reduce).
bool PrefersReducedMotion();
// Tells the page what the player sees: the screen (the name of its view) and the line its live
// region reads out.
void Announce(const std::string& screen, const std::string& line);
// Gives the keyboard to the page's own button (the update notice), when it is shown.
void FocusPageButton();
}  // namespace browser

}  // namespace frontend
