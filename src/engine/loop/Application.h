#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the game asks of the application around it. A front end installs the handlers; without
// them the requests are only recorded, which is what tests read.
class Application {
public:
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Less motion on screen, for players whom motion troubles: particle bursts do not play
    // (ParticleEffect::Play does nothing), and the game stills or shortens its own movements.
    bool reduceMotion() const { return reduceMotion_; }
    void SetReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    void OpenURL(const std::string& url);
    void Quit();

    bool quitRequested() const { return quitRequested_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void SetOpenUrlHandler(std::function<void(const std::string&)> h) { openUrl_ = std::move(h); }
    void SetQuitHandler(std::function<void()> h) { quit_ = std::move(h); }

private:
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
    bool reduceMotion_ = false;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> openUrl_;
    std::function<void()> quit_;
};

}  // namespace engine
