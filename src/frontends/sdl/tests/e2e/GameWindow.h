#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "LogFile.h"
#include "PngImage.h"
#include "XWindowDriver.h"
#include "XvfbServer.h"
#include "engine/core/Math.h"

namespace clearway::e2e {

// How long a window test waits for the game to start and for each step to show. Generous: the
// sanitizer build starts and draws several times slower.
inline constexpr std::chrono::seconds kStartup{120};
inline constexpr std::chrono::seconds kStep{60};

// The desktop game as a window test runs it: on a virtual X display of its own, with its log,
// screenshots, sound and output kept in the running test's artefact folder, and clicked through
// X events.
class GameWindow {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    struct Launch {
        std::vector<std::string> args{};           // after the window, log and screenshot ones
        std::map<std::string, std::string> env{};  // added to, or replacing, the usual ones
        // An empty services file: no consent form and no interstitial over the screens under
        // test (the services' own window test runs the shipped ones).
        bool quietServices = true;
    };

    // Starts the virtual display and empties the running test's artefact folder.
    ::testing::AssertionResult Prepare();
    ::testing::AssertionResult Start(const Launch& launch);

    const std::filesystem::path& dir() const { return dir_; }
    const std::string& display() const { return xvfb_->display(); }
    const LogFile& log() const { return *log_; }
    bool running() { return game_->running(); }
    std::string Stdout() const;
    std::string Stderr() const;

    // Waits for the `occurrence`-th log line with `text`.
    ::testing::AssertionResult WaitForLog(const std::string& text, std::chrono::seconds timeout,
                                          size_t occurrence = 1);
    // Asks the running game for a screenshot and keeps it as `name` in the test's folder.
    std::optional<PngImage> Screenshot(const std::string& name);

    // Connects to the display and waits for the game's window; Click and Close act on it.
    ::testing::AssertionResult FindWindow();
    void Click(int x, int y) { window_->Click(x, y); }
    void Click(engine::Vec2 p) { Click(static_cast<int>(p.x), static_cast<int>(p.y)); }
    void Key(const std::string& name, bool shift = false) { window_->Key(name, shift); }
    // What the window's close button does; then the exit status, if the game ends in `timeout`.
    std::optional<int> Close(std::chrono::seconds timeout);
    // Closes the window and expects the game to quit with status 0 within kStep.
    void Quit();
    // Ends the game with SIGKILL, as a crash or the system would, and waits for it to go.
    void Kill();
    std::optional<int> WaitForExit(std::chrono::seconds timeout) { return game_->Wait(timeout); }

private:
    std::string Read(const std::string& file) const;

    std::unique_ptr<XvfbServer> xvfb_;
    std::filesystem::path dir_;
    std::unique_ptr<ChildProcess> game_;
    std::unique_ptr<LogFile> log_;
    std::unique_ptr<XWindowDriver> window_;
};

}  // namespace clearway::e2e
