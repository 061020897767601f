/*
 * Records analytics events in memory and, when a writer or a journal path is configured, also
 * sends each one out as a line of JSON. DefaultInstance() opens the service; until then events
 * only raise the dropped count. The host supplies the clock, the stored settings and the delayed
 * calls, so without it nothing is recorded. The consent flag is read as each event is logged, so a
 * change affects later events and not those already recorded.
 */
#include "game/services/local/LocalAnalyticsSdk.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "engine/io/Clock.h"
#include "engine/io/DateTime.h"
#include "engine/io/JsonText.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/io/TextAppender.h"
#include "engine/loop/Engine.h"

namespace game {

namespace {

// Ticks are divided by 10000 to get milliseconds, and the remainder by 1000 keeps the part within
// the second: 12345678 ticks give 1234, then 234, printed as ".234".
std::string IsoTime(const engine::DateTime& t) {
    const int64_t millis = (t.Ticks() / 10000) % 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.Year(), t.Month(),
                  t.Day(), t.Hour(), t.Minute(), t.Second(), static_cast<int>(millis));
    return text;
}

}  // namespace

LocalAnalyticsSdk::LocalAnalyticsSdk(engine::Ref<LocalServiceHost> host,
                                     LocalAnalyticsConfig config)
    : host_(std::move(host)), config_(std::move(config)) {}

std::shared_ptr<const AnalyticsSdk::DependencyTask>
LocalAnalyticsSdk::CheckAndFixDependenciesAsync() {
    auto task = std::make_shared<DependencyTask>();
    LocalServiceHost* host = host_.get();
    // Without a host there is nothing to run the delayed step, so the task goes back with no
    // completion scheduled.
    if (!host) return task;
    const auto status = static_cast<DependencyStatus>(config_.dependencyStatus);
    // The status is fixed when the check is asked for, and the callback shares ownership of the
    // task, so it can complete even if this service has gone. The result is written before the
    // completed flag, so a caller polling the flag finds the result in place.
    host->After(config_.checkDelay, [task, status] {
        task->result = status;
        task->isCompleted = true;
    });
    return task;
}

AnalyticsSdk::App LocalAnalyticsSdk::DefaultInstance() {
    up_ = true;
    return App{"[DEFAULT]"};
}

void LocalAnalyticsSdk::LogEvent(const std::string& name) {
    LogEventWithParameters(name, {});
}

void LocalAnalyticsSdk::LogEventWithParameters(const std::string& name,
                                               const AnalyticsParameters& parameters) {
    LocalServiceHost* host = host_.get();
    if (!up_ || !host) {
        ++dropped_;
        return;
    }
    // DeviceId() may create and store an identifier here, so it is called only while consent is
    // given.
    Event event{IsoTime(host->engine().clock().Now()), name,
                identifierAllowed_ ? DeviceId() : std::string(), parameters};
    if (config_.journalWriter || !config_.journalPath.empty()) {
        std::string error;
        const std::string line = JournalLine(event);
        // A writer takes precedence over the path. A failure is only logged: the event still joins
        // the list in memory below.
        const bool kept = config_.journalWriter
                              ? config_.journalWriter(line, &error)
                              : engine::TextAppender::AppendLine(config_.journalPath, line, &error);
        if (!kept) {
            engine::Log::Warning("Analytics could not record \"" + name + "\": " + error);
        }
    }
    events_.push_back(std::move(event));
}

void LocalAnalyticsSdk::SetDeviceIdentifierAllowed(bool allowed) {
    identifierAllowed_ = allowed;
    if (allowed) {
        // Called for its side effect: it makes and stores an identifier if none is kept yet.
        DeviceId();
        return;
    }
    if (LocalServiceHost* host = host_.get()) host->engine().settings().DeleteKey(kDeviceKey);
}

std::string LocalAnalyticsSdk::DeviceId() {
    LocalServiceHost* host = host_.get();
    if (!host) return {};
    engine::Settings& settings = host->engine().settings();
    std::string id = settings.GetString(kDeviceKey);
    if (id.empty()) {
        // The time alone would give the same identifier again after a withdrawal and a yes
        // within the same tick.
        std::random_device random;
        // Two draws fill the high and low 32 bits. The cast comes before the shift because
        // shifting a 32-bit value by 32 is undefined.
        const uint64_t mixed =
            static_cast<uint64_t>(host->engine().clock().Now().Ticks()) ^
            ((static_cast<uint64_t>(random()) << 32) | static_cast<uint64_t>(random()));
        char text[32];
        // Zero padding keeps the length fixed at 19 characters: 255 would give
        // "cw-00000000000000ff".
        std::snprintf(text, sizeof text, "cw-%016llx", static_cast<unsigned long long>(mixed));
        id = text;
        settings.SetString(kDeviceKey, id);
    }
    return id;
}

// Names and texts go through Quote() so that special characters cannot break the line, while
// parameter values are written bare as numbers. An empty device leaves its field out altogether.
std::string LocalAnalyticsSdk::JournalLine(const Event& event) {
    std::string line = "{\"time\":" + engine::JsonText::Quote(event.time) +
                       ",\"event\":" + engine::JsonText::Quote(event.name);
    for (const AnalyticsParameter& parameter : event.parameters) {
        line +=
            "," + engine::JsonText::Quote(parameter.name) + ":" + std::to_string(parameter.value);
    }
    if (!event.device.empty()) line += ",\"device\":" + engine::JsonText::Quote(event.device);
    return line + "}";
}

}  // namespace game
