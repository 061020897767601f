/*
 * Turns the game's service ports into calls on the page's `Module.cw.portal` and brings the
 * answers back. The port classes go through BrowserPortal, which reaches the page by the EM_JS
 * functions. A call that expects an answer files its completion in `pending_` under a fresh id and
 * passes that id to the page. RunCompletions later polls the page for answered ids and runs the
 * matching completions, so without regular calls to it no answer reaches the game. Ready, Notify
 * and Event need no id and leave `pending_` alone.
 */
#include "frontends/web/BrowserPortal.h"

#include <emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/io/Log.h"

namespace {

EM_JS(int, cw_portal_present, (), { return Module.cw.portal.present(); });
// UTF8ToString copies the name into a JavaScript string, so the C pointer need only stay valid
// during the call.
EM_JS(int, cw_portal_call, (const char* method, int id),
      { return Module.cw.portal.call(UTF8ToString(method), id); });
EM_JS(int, cw_portal_ready, (const char* method),
      { return Module.cw.portal.ready(UTF8ToString(method)); });
// A null `argument` reaches the page as undefined.
EM_JS(void, cw_portal_notify, (const char* method, const char* argument), {
    Module.cw.portal.notify(UTF8ToString(method), argument ? UTF8ToString(argument) : undefined);
});
// The next answer as id * 2 + value, or -1 when there is none.
EM_JS(int, cw_portal_take, (), { return Module.cw.portal.take(); });

class PortalConsent final : public content::ConsentPort {
public:
    explicit PortalConsent(std::shared_ptr<frontend::BrowserPortal> portal)
        : portal_(std::move(portal)) {}
    void Ask(std::function<void()> handled) override { Question("askConsent", std::move(handled)); }
    bool Answer() const override { return portal_->personalizedAds(); }
    void Reopen() override { Question("reopenConsent", nullptr); }

private:
    // The completion holds the portal weakly because the portal itself stores it in `pending_`; a
    // strong pointer there would be a cycle that lasts until an answer came.
    void Question(const char* method, std::function<void()> handled) {
        std::weak_ptr<frontend::BrowserPortal> weak = portal_;
        // Shared, because Call destroys the completion when it fails, and the handler must outlive
        // that for the fallback below.
        auto answered = std::make_shared<std::function<void()>>(std::move(handled));
        const bool asked = portal_->Call(method, [weak, answered](bool personalized) {
            // The answer is stored before the handler runs, so a handler that reads Answer() gets
            // the new one.
            if (auto portal = weak.lock()) portal->SetPersonalizedAds(personalized);
            // Reopen passes no handler, which leaves this function empty; calling an empty
            // std::function would throw.
            if (*answered) (*answered)();
        });
        // A portal without a consent question still lets the game go on.
        if (!asked && *answered) (*answered)();
    }

    std::shared_ptr<frontend::BrowserPortal> portal_;
};

class PortalInterstitial final : public content::InterstitialPort {
public:
    explicit PortalInterstitial(std::shared_ptr<frontend::BrowserPortal> portal)
        : portal_(std::move(portal)) {}
    bool IsReady() const override { return frontend::BrowserPortal::Ready("interstitialReady"); }
    // `closed` runs once either way: on a later frame when the page took the call, or at once,
    // before Show returns, when it did not. The bool in the answer is ignored.
    void Show(std::function<void()> closed) override {
        engine::Log::Info("Portal: showing an interstitial.");
        auto done = std::make_shared<std::function<void()>>(std::move(closed));
        const bool shown = portal_->Call("showInterstitial", [done](bool) {
            engine::Log::Info("Portal: interstitial closed.");
            if (*done) (*done)();
        });
        if (!shown && *done) (*done)();
    }

private:
    std::shared_ptr<frontend::BrowserPortal> portal_;
};

class PortalRewardedVideo final : public content::RewardedVideoPort {
public:
    explicit PortalRewardedVideo(std::shared_ptr<frontend::BrowserPortal> portal)
        : portal_(std::move(portal)) {}
    bool IsReady() const override { return frontend::BrowserPortal::Ready("rewardedReady"); }
    // Unlike the interstitial, a failure is told by the return value alone: on false `closed` is
    // dropped without being called, so a caller must not wait for it.
    bool Show(std::function<void(bool earned)> closed) override {
        if (!IsReady()) {
            engine::Log::Info("Portal: no rewarded video ready.");
            return false;
        }
        engine::Log::Info("Portal: showing a rewarded video.");
        return portal_->Call("showRewarded", [closed = std::move(closed)](bool earned) {
            engine::Log::Info(earned ? "Portal: rewarded video earned."
                                     : "Portal: rewarded video closed without a reward.");
            if (closed) closed(earned);
        });
    }

private:
    std::shared_ptr<frontend::BrowserPortal> portal_;
};

class PortalBanner final : public content::BannerPort {
public:
    void Show() override { frontend::BrowserPortal::Notify("showBanner"); }
    void Hide() override { frontend::BrowserPortal::Notify("hideBanner"); }
};

class PortalAnalytics final : public content::AnalyticsPort {
public:
    void Event(const std::string& name) override { frontend::BrowserPortal::Event(name.c_str()); }
};

}  // namespace

namespace frontend {

bool BrowserPortal::Present() {
    return cw_portal_present() != 0;
}

content::ServicePorts BrowserPortal::Ports() {
    content::ServicePorts ports;
    // shared_from_this needs the portal to be owned by a shared_ptr already; otherwise it throws.
    // The banner and analytics ports use only static functions, so they take no pointer.
    std::shared_ptr<BrowserPortal> self = shared_from_this();
    ports.consent = std::make_shared<PortalConsent>(self);
    ports.interstitial = std::make_shared<PortalInterstitial>(self);
    ports.rewardedVideo = std::make_shared<PortalRewardedVideo>(self);
    ports.banner = std::make_shared<PortalBanner>();
    ports.analytics = std::make_shared<PortalAnalytics>();
    return ports;
}

bool BrowserPortal::Call(const char* method, std::function<void(bool)> done) {
    const int id = nextId_++;
    // Filed before the page is called, so the id is known by the time an answer can be taken; a
    // refused call removes it again.
    pending_[id] = std::move(done);
    if (cw_portal_call(method, id) != 0) return true;
    pending_.erase(id);
    engine::Log::Warning(std::string("Portal: ") + method + " is not there.");
    return false;
}

bool BrowserPortal::Ready(const char* method) {
    return cw_portal_ready(method) != 0;
}

void BrowserPortal::Event(const char* name) {
    cw_portal_notify("event", name);
}

void BrowserPortal::Notify(const char* method) {
    cw_portal_notify(method, nullptr);
}

void BrowserPortal::RunCompletions() {
    // Taken first: a completion may call the portal again.
    std::vector<std::pair<std::function<void(bool)>, bool>> ready;
    // With id 3 answered true the page returns 7: 7 / 2 gives the id, 7 % 2 the value. A negative
    // number ends the loop.
    for (int packed = cw_portal_take(); packed >= 0; packed = cw_portal_take()) {
        auto it = pending_.find(packed / 2);
        // An id that is unknown or already answered is skipped, and since the entry is erased when
        // taken, a completion runs at most once.
        if (it == pending_.end()) continue;
        ready.emplace_back(std::move(it->second), packed % 2 != 0);
        pending_.erase(it);
    }
    // Runs in the order the answers were taken. Answers to calls made from here wait for the next
    // RunCompletions.
    for (auto& [done, value] : ready) {
        if (done) done(value);
    }
}

}  // namespace frontend
