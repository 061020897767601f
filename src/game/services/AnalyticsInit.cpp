/*
 * Queues analytics events until consent is handled and the dependency check has finished, then
 * sends them through the service. Start registers with the consent flow, whose callback sets the
 * identifier permission and begins the check. The check's outcome moves readiness_ out of Waiting,
 * and LogEvent reads that state to queue, send or drop.
 */
#include "game/services/AnalyticsInit.h"

#include <utility>

#include "engine/io/Log.h"
#include "engine/loop/Timers.h"
#include "game/services/GDPR.h"

namespace game {

void AnalyticsInit::Start() {
    if (!analyticsSdk) return;
    GDPR::WhenConsentHandled(this, [this] {
        GDPR* gdpr = GDPR::Instance();
        // Set before the check starts, so the queued events already go out under the player's
        // answer.
        analyticsSdk->SetDeviceIdentifierAllowed(gdpr && gdpr->personalizedAds);
        // The listener stays in the consent flow's list, so it holds a weak reference that reads
        // as null once this component is gone.
        engine::Ref<AnalyticsInit> self(this);
        if (gdpr) {
            gdpr->OnConsentChanged.push_back([self] {
                AnalyticsInit* init = self;
                GDPR* g = GDPR::Instance();
                if (init && g) init->analyticsSdk->SetDeviceIdentifierAllowed(g->personalizedAds);
            });
        }
        CheckDependencies();
    });
}

void AnalyticsInit::CheckDependencies() {
    std::shared_ptr<const AnalyticsSdk::DependencyTask> task =
        analyticsSdk->CheckAndFixDependenciesAsync();
    if (!task) return;
    engine::WaitUntil(
        this, [task] { return task->isCompleted; },
        [this, task] {
            if (task->result != AnalyticsSdk::DependencyStatus::Available) {
                engine::Log::Error("Could not resolve all analytics dependencies: " +
                                   AnalyticsSdk::DescribeStatus(task->result));
                readiness_ = Readiness::Unavailable;
                waitingEvents_.clear();
                return;
            }
            const AnalyticsSdk::App app = analyticsSdk->DefaultInstance();
            engine::Log::Info("Analytics is ready (app " + app.name + ").");
            readiness_ = Readiness::Ready;
            // Order matters: readiness_ is already Ready and the queue is moved out, so an event
            // logged while the loop sends goes straight to the service instead of growing the list
            // being walked. Events leave in the order they were logged.
            std::vector<WaitingEvent> events = std::move(waitingEvents_);
            waitingEvents_.clear();
            for (const WaitingEvent& event : events) {
                analyticsSdk->LogEventWithParameters(event.name, event.parameters);
            }
        });
}

void AnalyticsInit::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!analyticsSdk) return;
    switch (readiness_) {
        case Readiness::Waiting:
            waitingEvents_.push_back({name, parameters});
            return;
        case Readiness::Ready:
            analyticsSdk->LogEventWithParameters(name, parameters);
            return;
        case Readiness::Unavailable:
            return;
    }
}

}  // namespace game
