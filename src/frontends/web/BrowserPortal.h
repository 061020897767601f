#pragma once

#include <functional>
#include <map>
#include <memory>

#include "content/ServicePorts.h"

namespace frontend {

// The services of a web games portal whose SDK the page wraps in one global object,
// `window.ClearwayPortal` (see runtime.js for what it offers). Its answers come back through
// the page and are handed to the game at the start of the next frame, never in between.
class BrowserPortal : public std::enable_shared_from_this<BrowserPortal> {
public:
    // Whether the page provides a portal object.
    static bool Present();

    // The portal's consent, interstitials (one service: it takes every win), rewarded videos,
    // banner and analytics. They hold this portal.
    content::ServicePorts Ports();

    // Hands the game the portal's answers that came since the last call.
    void RunCompletions();

    // The player's answer from the last consent question; false until there is one.
    bool personalizedAds() const { return personalizedAds_; }
    void SetPersonalizedAds(bool allowed) { personalizedAds_ = allowed; }

    // Calls `method` of the portal object with a completion, whose answer `done` gets on a later
    // frame. False, and `done` is dropped, when the portal has no such method or it threw.
    bool Call(const char* method, std::function<void(bool)> done);
    // Whether the portal says it has `method` ready ("interstitialReady", "rewardedReady"); a
    // portal that does not say counts as ready.
    static bool Ready(const char* method);
    // Sends one analytics event.
    static void Event(const char* name);
    // Calls a method of the portal that answers nothing (the banner's).
    static void Notify(const char* method);

private:
    std::map<int, std::function<void(bool)>> pending_;
    int nextId_ = 1;
    bool personalizedAds_ = false;
};

}  // namespace frontend
