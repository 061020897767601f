#pragma once

// A game run with the start-up services built on the harness's scene, the way the scene
// assembly builds them, with the local services behaving as in a normal run unless a test says
// otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/ServicesSetup.h"
#include "engine/core/GameObject.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/LogSink.h"
#include "engine/ui/Button.h"
#include "game/managers/GameManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace engine {
// Readable failures for lists of log lines.
inline void PrintTo(const LogLine& line, std::ostream* os) {
    *os << LogLevelName(line.level) << " \"" << line.text << "\"";
}
}  // namespace engine

namespace clearway::servicestest {

using content::ServicesSetup;
using testing::GameHarness;

// Options of a normal run, spelled out so the tests do not move with the shipped tuning:
// consent applies, both services fill, and the delays below.
inline ServicesSetup::Options WorkingServices() {
    ServicesSetup::Options o;
    o.consent.consentApplies = true;
    o.consent.updateDelay = 0.3;
    o.consent.formLoadDelay = 0.2;
    o.ads.startDelay = 0.5;
    o.ads.bannerLoadDelay = 1.0;
    o.ads.interstitialLoadDelay = 1.5;
    o.ads.closeDelay = 3.0;
    o.ads.interstitialLoadError = "";
    o.mediation.startDelay = 0.8;
    o.mediation.interstitialLoadDelay = 2.0;
    o.mediation.closeDelay = 3.0;
    o.mediation.interstitialLoadError = "";
    o.rewarded.loadDelay = 1.0;
    o.rewarded.countdown = 5.0;
    o.rewarded.loadError = "";
    o.analytics.dependencyStatus = 0;
    o.analytics.checkDelay = 0.0;
    // The process environment stays out of the tests.
    o.environment = [](const std::string&) { return std::optional<std::string>(); };
    return o;
}

// Levels of one tile each that a single tap clears: the tile in the middle of a 3 x 3 board
// faces right and leaves the board.
inline GameHarness::Options OneTapLevels() {
    GameHarness::Options options;
    for (int i = 0; i < 3; ++i) options.levels.push_back(testing::MakeLevel(3, 3, 5, {{1, 1, 3}}));
    return options;
}

struct ServicesRun {
    explicit ServicesRun(ServicesSetup::Options services = WorkingServices(),
                         GameHarness::Options game = OneTapLevels())
        : h(std::move(game)), s(content::BuildServices(h.engine().scene(), h.config(), services)) {}

    // Log texts for which `keep` holds, in order.
    std::vector<std::string> Lines(const std::function<bool(const std::string&)>& keep) const {
        std::vector<std::string> out;
        for (const std::string& text : h.log().Texts()) {
            if (keep(text)) out.push_back(text);
        }
        return out;
    }
    // Log lines (with their level) among `texts`, in order.
    std::vector<engine::LogLine> LinesAmong(const std::vector<std::string>& prefixes) const {
        std::vector<engine::LogLine> out;
        for (const engine::LogLine& line : h.log().Lines()) {
            for (const std::string& prefix : prefixes) {
                if (line.text.rfind(prefix, 0) == 0) {
                    out.push_back(line);
                    break;
                }
            }
        }
        return out;
    }
    bool Logged(const std::string& text) const { return h.log().Contains(text); }
    // Frames until `text` has been logged; false when it never was within `seconds`.
    bool WaitForLine(const std::string& text, double seconds = 10.0) {
        return h.RunUntil([&] { return Logged(text); }, seconds);
    }
    // Runs `seconds` of frames and gives the engine time of every frame that logged a line
    // starting with `prefix`, once per line.
    std::vector<double> TimesOf(const std::string& prefix, double seconds) {
        std::vector<double> times;
        size_t seen = h.log().Lines().size();
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            h.Frames(1);
            const auto& lines = h.log().Lines();
            for (; seen < lines.size(); ++seen) {
                if (lines[seen].text.rfind(prefix, 0) == 0) times.push_back(h.engine().time());
            }
        }
        return times;
    }
    // The gaps between successive `times`, rounded to tenths of a second.
    static std::vector<double> Gaps(const std::vector<double>& times) {
        std::vector<double> gaps;
        for (size_t i = 1; i < times.size(); ++i) {
            gaps.push_back(std::round((times[i] - times[i - 1]) * 10.0) / 10.0);
        }
        return gaps;
    }
    // An active object of that name under the local services, or null.
    engine::GameObject* Find(const std::string& name) const { return h.FindObject(name); }

    GameHarness h;
    ServicesSetup s;
};

}  // namespace clearway::servicestest
