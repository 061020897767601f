#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/local/LocalAnalyticsConfig.h"
#include "game/services/local/LocalServiceHost.h"

namespace game {

// The analytics service of our own. Its dependency check completes on a later frame with the
// configured status; once its default app instance has been taken, every event is appended to
// the journal file as one JSON line, {"time":"2024-05-01T10:00:00.000","event":"login"}, with
// the local time of the engine's clock, the event's parameters by name ("level":7) and, while
// allowed, "device": this install's identifier (made at the first event that may carry it and kept
// in the stored settings until the player withdraws consent, which deletes it; a later yes makes
// a new one). Events sent before the service is up are dropped, as the real service would not
// record them.
class LocalAnalyticsSdk : public AnalyticsSdk {
public:
    struct Event {
        std::string time;
        std::string name;
        // Empty when the event went without it.
        std::string device;
        AnalyticsParameters parameters;
    };
    static constexpr const char* kDeviceKey = "AnalyticsDeviceId";

    LocalAnalyticsSdk(engine::Ref<LocalServiceHost> host, LocalAnalyticsConfig config);

    std::shared_ptr<const DependencyTask> CheckAndFixDependenciesAsync() override;
    App DefaultInstance() override;
    void LogEvent(const std::string& name) override;
    void LogEventWithParameters(const std::string& name,
                                const AnalyticsParameters& parameters) override;
    // A no also deletes the stored identifier: a later yes makes a new one.
    void SetDeviceIdentifierAllowed(bool allowed) override;
    bool identifierAllowed() const { return identifierAllowed_; }

    LocalAnalyticsConfig& config() { return config_; }

    bool up() const { return up_; }
    // Every event recorded in this run, in order.
    const std::vector<Event>& events() const { return events_; }
    int droppedEvents() const { return dropped_; }

    // The journal line of an event.
    static std::string JournalLine(const Event& event);

private:
    engine::Ref<LocalServiceHost> host_;
    LocalAnalyticsConfig config_;
    std::string DeviceId();

    bool up_ = false;
    bool identifierAllowed_ = false;
    std::vector<Event> events_;
    int dropped_ = 0;
};

}  // namespace game
