#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace content {

// The outside services as a front end may supply them in place of our local stand-ins (a web
// games portal's SDK, say). They mirror the game's own service interfaces, which a front end
// cannot see; content hands them on unchanged. (The *Sdk interfaces under game/services are
// something else: what our stand-ins' controllers drive, shaped like the vendor SDKs they stand
// in for. Neither the game's screens nor a front end reach them.) Every call comes on the game's
// thread, and every callback must be made on it too, on a later frame or at once.
class ConsentPort {
public:
    virtual ~ConsentPort() = default;
    // Asks the player unless this run already has an answer; `handled` runs once it has.
    virtual void Ask(std::function<void()> handled) = 0;
    // Whether ads may be personalised; false until known.
    virtual bool Answer() const = 0;
    // The settings' "Ad choices": asks again.
    virtual void Reopen() = 0;
};

class InterstitialPort {
public:
    virtual ~InterstitialPort() = default;
    virtual bool IsReady() const = 0;
    // `closed` runs once, when the ad is gone again, or at once when none could be shown.
    virtual void Show(std::function<void()> closed) = 0;
};

class RewardedVideoPort {
public:
    virtual ~RewardedVideoPort() = default;
    virtual bool IsReady() const = 0;
    // `closed` runs once the video is gone, with whether the player earned the reward. False,
    // and `closed` never runs, when nothing could be shown.
    virtual bool Show(std::function<void(bool earned)> closed) = 0;
};

class BannerPort {
public:
    virtual ~BannerPort() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// A named number sent with an analytics event, as {"level": 7}.
struct AnalyticsParameter {
    std::string name;
    int32_t value = 0;
};

class AnalyticsPort {
public:
    virtual ~AnalyticsPort() = default;
    // One named event without parameters; the start-up sends "login".
    virtual void Event(const std::string& name) = 0;
    // An event with parameters; a port that takes none gets the name alone.
    virtual void EventWithParameters(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
        (void)parameters;
        Event(name);
    }
};

// A front end's services. A missing one is simply not there: what would use it does nothing.
// The interstitials after wins take turns between the two, the first win going to
// `interstitial`; with one of them set it takes every win.
struct ServicePorts {
    std::shared_ptr<ConsentPort> consent;
    std::shared_ptr<InterstitialPort> interstitial;
    std::shared_ptr<InterstitialPort> otherInterstitial;
    std::shared_ptr<RewardedVideoPort> rewardedVideo;
    std::shared_ptr<BannerPort> banner;
    std::shared_ptr<AnalyticsPort> analytics;
};

}  // namespace content
