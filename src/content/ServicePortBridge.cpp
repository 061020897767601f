/*
 * Lets the game use services that a front end supplies. Each bridge class implements one of the
 * game's interfaces and shares ownership of the matching port, and BridgeServicePorts fills the
 * game's set with them, leaving a slot null where the front end gave nothing. Calls are mostly
 * forwarded as they come; the rewarded video also keeps a count of its open videos, and analytics
 * parameters are copied into the port's own type.
 */
#include "content/ServicePortBridge.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace content {

namespace {

class ConsentBridge final : public game::ConsentService {
public:
    explicit ConsentBridge(std::shared_ptr<ConsentPort> port) : port_(std::move(port)) {}
    void Ask(std::function<void()> handled) override { port_->Ask(std::move(handled)); }
    bool Answer() const override { return port_->Answer(); }
    void Reopen() override { port_->Reopen(); }

private:
    std::shared_ptr<ConsentPort> port_;
};

class InterstitialBridge final : public game::InterstitialService {
public:
    explicit InterstitialBridge(std::shared_ptr<InterstitialPort> port) : port_(std::move(port)) {}
    bool IsReady() const override { return port_->IsReady(); }
    void Show(std::function<void()> closed) override { port_->Show(std::move(closed)); }

private:
    std::shared_ptr<InterstitialPort> port_;
};

class RewardedVideoBridge final : public game::RewardedVideoService {
public:
    explicit RewardedVideoBridge(std::shared_ptr<RewardedVideoPort> port)
        : port_(std::move(port)) {}
    bool IsReady() const override { return port_->IsReady(); }
    // The front end's service does not say whether its video is up: the game counts the videos
    // it showed whose close has not come yet.
    bool Show(std::function<void(bool earned)> closed) override {
        auto open = open_;
        // Counted before the call because the port may run the callback at once, inside Show: the
        // count then goes 0, 1, 0. Counting afterwards would leave it at 1 with nothing on screen.
        ++*open;
        const bool shown = port_->Show([open, closed = std::move(closed)](bool earned) {
            // The count drops first, so a handler that asks IsShowing, or starts another video,
            // finds this one gone.
            if (*open > 0) --*open;
            if (closed) closed(earned);
        });
        // A refused video never runs its callback, so its count is taken back here.
        if (!shown && *open > 0) --*open;
        return shown;
    }
    bool IsShowing() const override { return *open_ > 0; }

private:
    std::shared_ptr<RewardedVideoPort> port_;
    // Shared with the callbacks, which may still run after this bridge is gone.
    std::shared_ptr<int> open_ = std::make_shared<int>(0);
};

class BannerBridge final : public game::BannerService {
public:
    explicit BannerBridge(std::shared_ptr<BannerPort> port) : port_(std::move(port)) {}
    void Show() override { port_->Show(); }
    void Hide() override { port_->Hide(); }

private:
    std::shared_ptr<BannerPort> port_;
};

class AnalyticsBridge final : public game::AnalyticsService {
public:
    explicit AnalyticsBridge(std::shared_ptr<AnalyticsPort> port) : port_(std::move(port)) {}
    void Event(const std::string& name) override { port_->Event(name); }
    void EventWithParameters(const std::string& name,
                             const game::AnalyticsParameters& parameters) override {
        std::vector<AnalyticsParameter> values;
        for (const game::AnalyticsParameter& p : parameters) values.push_back({p.name, p.value});
        port_->EventWithParameters(name, values);
    }

private:
    std::shared_ptr<AnalyticsPort> port_;
};

// The bridges call their port without a check, so a missing port must give no bridge at all.
template <class Bridge, class Port>
std::shared_ptr<Bridge> Wrap(const std::shared_ptr<Port>& port) {
    return port ? std::make_shared<Bridge>(port) : nullptr;
}

}  // namespace

game::ServicePorts BridgeServicePorts(const ServicePorts& ports) {
    game::ServicePorts out;
    out.consent = Wrap<ConsentBridge>(ports.consent);
    out.interstitial = Wrap<InterstitialBridge>(ports.interstitial);
    out.otherInterstitial = Wrap<InterstitialBridge>(ports.otherInterstitial);
    out.rewardedVideo = Wrap<RewardedVideoBridge>(ports.rewardedVideo);
    out.banner = Wrap<BannerBridge>(ports.banner);
    out.analytics = Wrap<AnalyticsBridge>(ports.analytics);
    return out;
}

}  // namespace content
