/*
 * Carries the game's calls from C++ over to JavaScript. The EM_JS functions have JavaScript bodies
 * that mostly forward to Module.cw, and the classes and browser functions below wrap them in C++
 * types. Arguments cross as plain numbers, so strings and arrays go as addresses in the program's
 * memory, which the JavaScript side decodes or views in place. Strings that come back are heap
 * allocations the C++ side frees. Module.cw has to exist before the first call.
 */
#include "frontends/web/BrowserPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "engine/io/JsonValue.h"
#include "engine/io/Log.h"

// Each of these calls into the runtime the page loads before the game (runtime.js), which keeps
// everything it owns on Module.cw.

// clang-format off
EM_JS(char*, cw_storage_entries, (const char* prefix), {
    return Module.cw.storage.entries(UTF8ToString(prefix));
});
// Key and value travel with their byte lengths, so neither depends on a terminating zero. The
// result is null when the value was stored, else a message saying why not.
EM_JS(char*, cw_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
    return Module.cw.storage.set(Module.cw.text(key, keyLength), Module.cw.text(value, valueLength));
});
EM_JS(char*, cw_storage_remove, (const char* key, int keyLength), {
    return Module.cw.storage.remove(Module.cw.text(key, keyLength));
});
// The shift by 2 turns a byte address into an index of 4-byte floats: address 4096 is element
// 1024. subarray makes a view, not a copy, so samples needed after the call must be copied by the
// runtime.
EM_JS(void, cw_audio_clip, (int number, const char* id, const float* samples, int count, int rate), {
    Module.cw.audio.addClip(number, UTF8ToString(id), HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate);
});
EM_JS(void, cw_audio_play, (double source, int clip, float volume, int loop), {
    Module.cw.audio.play(source, clip, volume, loop != 0);
});
EM_JS(void, cw_audio_stop, (double source), {
    Module.cw.audio.stop(source);
});
EM_JS(void, cw_audio_volume, (double source, float volume), {
    Module.cw.audio.setVolume(source, volume);
});
EM_JS(void, cw_vibrate, (int milliseconds), {
    Module.cw.vibrate(milliseconds);
});
EM_JS(void, cw_log, (int level, const char* text, int length), {
    Module.cw.log(level, Module.cw.text(text, length));
});
EM_JS(void, cw_open_url, (const char* url), {
    Module.cw.openUrl(UTF8ToString(url));
});
// `out` must have room for three doubles: width, height and pixel ratio. HEAPF64 counts in 8-byte
// elements, hence the shift by 3.
EM_JS(void, cw_canvas_size, (double* out), {
    const size = Module.cw.canvasSize();
    HEAPF64[out >> 3] = size[0];
    HEAPF64[(out >> 3) + 1] = size[1];
    HEAPF64[(out >> 3) + 2] = size[2];
});
EM_JS(void, cw_canvas_pixels, (int width, int height), {
    Module.cw.setCanvasPixels(width, height);
});
// The commands, boxes and base arrive as views into the program's memory, while `text` stays a
// bare address with its length. With baseCount 0 the runtime gets null for the base instead of an
// empty view.
EM_JS(void, cw_draw, (int x, int y, int w, int h, const float* commands, int count, const char* text, int textLength, const int* boxes, int boxCount, const float* base, int baseCount, int useBase), {
    Module.cw.draw(x, y, w, h, HEAPF32.subarray(commands >> 2, (commands >> 2) + count), text, textLength, HEAP32.subarray(boxes >> 2, (boxes >> 2) + boxCount), baseCount > 0 ? HEAPF32.subarray(base >> 2, (base >> 2) + baseCount) : null, useBase !== 0);
});
// The check is on when the runtime has a redrawCheck function at all. cw_check_redraw calls that
// function without testing for it, so ask here first.
EM_JS(int, cw_checking_redraws, (), {
    return Module.cw.redrawCheck ? 1 : 0;
});
EM_JS(void, cw_check_redraw, (int x, int y, int w, int h, const float* commands, int count, const char* text, int textLength), {
    Module.cw.redrawCheck(x, y, w, h, HEAPF32.subarray(commands >> 2, (commands >> 2) + count), text, textLength);
});
EM_JS(int, cw_sprites_version, (), {
    return Module.cw.sprites.version;
});
EM_JS(int, cw_sprites_loaded, (), {
    return Module.cw.sprites.loaded();
});
EM_JS(void, cw_sprite, (int number, const char* id), {
    Module.cw.sprites.register(number, UTF8ToString(id));
});
EM_JS(void, cw_prepare, (const float* commands, int count, const char* text), {
    Module.cw.prepare(HEAPF32.subarray(commands >> 2, (commands >> 2) + count), text);
});
EM_JS(int, cw_sprites_ready, (const float* commands, int count), {
    return Module.cw.sprites.readyFor(HEAPF32.subarray(commands >> 2, (commands >> 2) + count)) ? 1 : 0;
});
EM_JS(int, cw_bench_frames, (), {
    return Module.cw.benchFrames();
});
EM_JS(void, cw_bench_report, (const char* json), {
    Module.cw.benchReport(UTF8ToString(json));
});
EM_JS(void, cw_post_step, (), {
    if (!Module.cwSteps) {
        // Made at the first post and kept on Module, so later posts reuse the one channel and
        // handler.
        Module.cwSteps = new MessageChannel();
        Module.cwSteps.port1.onmessage = function() {
            // The underscore is how Emscripten names an exported C function, so cw_step must stay
            // exported under that name.
            Module._cw_step();
        };
    }
    Module.cwSteps.port2.postMessage(0);
});
EM_JS(void, cw_mark, (const char* name), {
    Module.cw.mark(UTF8ToString(name));
});
EM_JS(void, cw_started, (), {
    Module.cw.started();
});
EM_JS(void, cw_announce, (const char* screen, const char* line), {
    Module.cw.announce(UTF8ToString(screen), UTF8ToString(line));
});
EM_JS(void, cw_focus_page_button, (), {
    Module.cw.focusPageButton();
});
EM_JS(int, cw_reduced_motion, (), {
    return Module.cw.reducedMotion() ? 1 : 0;
});
// clang-format on

namespace frontend {

namespace {

// A string the runtime allocated with _malloc (null for none), taken over and freed.
std::string TakeString(char* text, bool* present = nullptr) {
    // Lets a caller tell null from an empty string, as both return an empty std::string.
    if (present) *present = text != nullptr;
    if (!text) return {};
    std::string out(text);
    // The bytes were copied into `out` above, so the allocation can go; `text` must not be used
    // after this.
    std::free(text);
    return out;
}

// Turns the runtime's answer into a success flag: null means done, and any string, even an empty
// one, is a refusal. `error` may be null and is left untouched on success.
bool Outcome(char* refusal, std::string* error) {
    bool refused = false;
    std::string message = TakeString(refusal, &refused);
    if (refused && error) *error = std::move(message);
    return !refused;
}

}  // namespace

std::map<std::string, std::string> LocalStorage::Entries(const std::string& prefix) const {
    std::map<std::string, std::string> out;
    // The runtime hands the entries over as a JSON object, which keeps any key intact.
    const engine::JsonParseResult parsed =
        engine::JsonValue::Parse(TakeString(cw_storage_entries(prefix.c_str())));
    // An answer that does not parse or is not an object gives an empty map, with no error
    // reported.
    if (!parsed.ok || !parsed.value.IsObject()) return out;
    for (const std::string& key : parsed.value.Keys()) {
        const engine::JsonValue value = parsed.value[key];
        // Entries whose value is not a string are skipped.
        if (value.IsString()) out.emplace(key, value.AsString());
    }
    return out;
}

bool LocalStorage::Set(const std::string& key, const std::string& value, std::string* error) {
    return Outcome(cw_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                                  static_cast<int>(value.size())),
                   error);
}

bool LocalStorage::Remove(const std::string& key, std::string* error) {
    return Outcome(cw_storage_remove(key.data(), static_cast<int>(key.size())), error);
}

WebAudioBackend::WebAudioBackend(const std::vector<std::string>& clipIds) {
    // Numbers are handed out in list order from 0. A repeated id keeps its first number and leaves
    // no gap, because the map does not grow: a, b, a, c gives 0, 1, 2.
    for (const std::string& id : clipIds) numbers_.emplace(id, static_cast<int>(numbers_.size()));
}

void WebAudioBackend::AddClips(const std::map<std::string, AudioClip>& clips) {
    for (const auto& [id, clip] : clips) {
        const auto it = numbers_.find(id);
        // Only ids given to the constructor have a number, so a clip under any other id is passed
        // over.
        if (it == numbers_.end()) continue;
        cw_audio_clip(it->second, id.c_str(), clip.samples.data(),
                      static_cast<int>(clip.samples.size()), clip.sampleRate);
    }
}

void WebAudioBackend::Play(const engine::AudioVoice& voice) {
    const auto it = numbers_.find(voice.clip);
    if (it == numbers_.end()) {
        engine::Log::Warning("No sound for clip " + voice.clip);
        return;
    }
    // The 64-bit source id crosses as a double, which holds whole numbers exactly up to 2^53. Stop
    // and SetVolume convert it the same way, so all three name the same voice.
    cw_audio_play(static_cast<double>(voice.source), it->second, voice.volume, voice.loop ? 1 : 0);
}

void WebAudioBackend::Stop(uint64_t source) {
    cw_audio_stop(static_cast<double>(source));
}

void WebAudioBackend::SetVolume(uint64_t source, float volume) {
    cw_audio_volume(static_cast<double>(source), volume);
}

void WebHaptics::Play(engine::HapticPreset preset) {
    switch (preset) {
        case engine::HapticPreset::LightImpact:
            cw_vibrate(15);
            break;
        case engine::HapticPreset::MediumImpact:
            cw_vibrate(40);
            break;
    }
}

void ConsoleLog::Write(engine::LogLevel level, std::string_view text) {
    // A string_view need not end in a zero, so its length goes along.
    cw_log(static_cast<int>(level), text.data(), static_cast<int>(text.size()));
}

namespace browser {

void OpenUrl(const std::string& url) {
    cw_open_url(url.c_str());
}

CanvasSize QueryCanvasSize() {
    // Preset to an empty canvas at ratio 1. A ratio that comes back as zero or less is also
    // replaced by 1, so callers may divide by it.
    double v[3] = {0, 0, 1};
    cw_canvas_size(v);
    return {v[0], v[1], v[2] > 0 ? v[2] : 1.0};
}

void SetCanvasPixels(int width, int height) {
    cw_canvas_pixels(width, height);
}

void Draw(int viewportX, int viewportY, int viewportWidth, int viewportHeight,
          const std::vector<float>& commands, const std::string& text,
          const std::vector<DrawBox>& region, const BaseDraw& base) {
    std::vector<int> boxes;
    // Each box is flattened to five ints, its four edges and then its end in `commands`; two boxes
    // make 10 ints. With ends 30 and 50, the second box owns the commands from 30 up to 50.
    boxes.reserve(region.size() * 5);
    for (const DrawBox& b : region) {
        boxes.insert(boxes.end(),
                     {b.box.x0, b.box.y0, b.box.x1, b.box.y1, static_cast<int>(b.end)});
    }
    cw_draw(viewportX, viewportY, viewportWidth, viewportHeight, commands.data(),
            static_cast<int>(commands.size()), text.data(), static_cast<int>(text.size()),
            boxes.data(), static_cast<int>(boxes.size()), base.build,
            static_cast<int>(base.buildCount), base.use ? 1 : 0);
}

bool CheckingRedraws() {
    return cw_checking_redraws() != 0;
}

void CheckRedraw(int viewportX, int viewportY, int viewportWidth, int viewportHeight,
                 const std::vector<float>& commands, const std::string& text) {
    cw_check_redraw(viewportX, viewportY, viewportWidth, viewportHeight, commands.data(),
                    static_cast<int>(commands.size()), text.data(), static_cast<int>(text.size()));
}

int SpritesVersion() {
    return cw_sprites_version();
}

int SpritesLoaded() {
    return cw_sprites_loaded();
}

void RegisterSprite(int number, const std::string& id) {
    cw_sprite(number, id.c_str());
}

int BenchFrames() {
    return cw_bench_frames();
}

void ReportBench(const std::string& json) {
    cw_bench_report(json.c_str());
}

bool PrefersReducedMotion() {
    return cw_reduced_motion() != 0;
}

double Now() {
    return emscripten_get_now();
}

void Prepare(const std::vector<float>& commands, const std::string& text) {
    // Unlike Draw, this sends no text length, only the address of a zero-terminated string.
    cw_prepare(commands.data(), static_cast<int>(commands.size()), text.c_str());
}

bool SpritesReadyFor(const std::vector<float>& commands) {
    return cw_sprites_ready(commands.data(), static_cast<int>(commands.size())) != 0;
}

void PostStep() {
    cw_post_step();
}

void Mark(const char* name) {
    cw_mark(name);
}

void GameStarted() {
    cw_started();
}

void Announce(const std::string& screen, const std::string& line) {
    cw_announce(screen.c_str(), line.c_str());
}

void FocusPageButton() {
    cw_focus_page_button();
}

}  // namespace browser

}  // namespace frontend
