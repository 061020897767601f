#include "game/services/AnalyticsInit.h"

#include "engine/io/Log.h"
#include "engine/loop/Timers.h"

namespace game {

void AnalyticsInit::Start() {
    if (!analyticsSdk) return;
    std::shared_ptr<const AnalyticsSdk::DependencyTask> task =
        analyticsSdk->CheckAndFixDependenciesAsync();
    if (!task) return;
    engine::WaitUntil(
        this, [task] { return task->isCompleted; },
        [this, task] {
            if (task->result != AnalyticsSdk::DependencyStatus::Available) {
                engine::Log::Error("Could not resolve all analytics dependencies: " +
                                   AnalyticsSdk::DescribeStatus(task->result));
                return;
            }
            const AnalyticsSdk::App app = analyticsSdk->DefaultInstance();
            engine::Log::Info("Analytics is ready (app " + app.name + ").");
            analyticsSdk->LogEvent("login");
        });
}

}  // namespace game
