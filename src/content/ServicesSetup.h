#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameConfig.h"
#include "content/ServicePorts.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/services/local/HouseAdCard.h"
#include "game/services/local/LocalAdsConfig.h"
#include "game/services/local/LocalAnalyticsConfig.h"
#include "game/services/local/LocalConsentConfig.h"
#include "game/services/local/LocalMediationConfig.h"
#include "game/services/local/LocalRewardedConfig.h"
#include "game/services/local/LocalUiLook.h"

namespace game {
class AdManager;
class AdsControl;
class AnalyticsInit;
class GDPR;
class GameServices;
class LocalAdsSdk;
class LocalAnalyticsSdk;
class LocalConsentSdk;
class LocalMediatedAdsSdk;
class LocalRewardedVideoSdk;
class RewardedVideoControl;
class LocalServiceHost;
}  // namespace game

namespace content {

// The start-up services of the scene: the consent flow, the two advertising controllers, the
// rewarded-video controller and the analytics start-up, each wired to our local stand-in for its
// outside service, and the game's set of service ports (GameServices) served by them. A front
// end may supply its own services instead (BuildPorts). The local services are kept on one object,
// "LocalServices", whose timers carry their delayed answers and under which their screens (consent
// form, banner, interstitials) are built.
//
// Identifiers and keys come from the configuration (Assets/config.json, "ads"), each overridable
// by an environment variable named CLEARWAY_ and the key in capitals (CLEARWAY_SDK_KEY,
// CLEARWAY_ANDROID_BANNER_KEY, ...). How the local services behave comes from
// Assets/services.json, or the file CLEARWAY_SERVICES_FILE names.
class ServicesSetup {
public:
    struct Options {
        static constexpr const char* kPath = "Assets/services.json";
        // Names another services file in its place, for runs that want the services to behave
        // otherwise (an end-to-end test without the consent form, say).
        static constexpr const char* kFileVariable = "CLEARWAY_SERVICES_FILE";
        // The analytics journal, in the data folder.
        static constexpr const char* kJournalName = "analytics.jsonl";

        // A default Options is the quiet set for headless runs: consent does not apply (no
        // form), and neither advertising service has an interstitial to fill (nothing covers
        // the screen after a win; show requests take their not-ready paths). The banner loads,
        // and rewarded videos fill: they only ever come up when a reward button asks.
        Options();

        game::LocalConsentConfig consent;
        game::LocalAdsConfig ads;
        game::LocalMediationConfig mediation;
        game::LocalRewardedConfig rewarded;
        // Its journal path is set from `dataDir`.
        game::LocalAnalyticsConfig analytics;
        // The player's data folder; empty keeps analytics events in memory only.
        std::string dataDir;
        // Reads an environment variable; the process environment when unset.
        std::function<std::optional<std::string>(const std::string&)> environment;

        // Reads the local services' behaviour from JSON text onto `*out`: keys that are absent
        // keep the value they have there, and so does a delay outside 0 to 60 s (with a warning).
        // False with `*error` naming `fileName` and the fault when the text is not a JSON object
        // or a known key has the wrong type; `*out` is then left alone.
        static bool FromJson(std::string_view text, const std::string& fileName, Options* out,
                             std::string* error);
        // Options() overlaid with the file at `path`. On any failure logs one error line naming
        // the file and what is wrong, and returns Options().
        static Options Load(const std::string& path);
        // Load() of the file named by the variable kFileVariable when it is set, else of
        // AssetPath(kPath). `environment` reads variables; the process environment when empty.
        static Options LoadDefault(
            const std::function<std::optional<std::string>(const std::string&)>& environment = {});
    };

    // Builds the services into `scene`. Inside an open build scope they wake up with everyone
    // else; otherwise at the end of this call.
    static ServicesSetup Build(engine::Scene& scene, const GameConfig& config,
                               const Options& options);

    // Builds the game's set of service ports served by a front end's `ports`; none of the local
    // stand-ins is built, and only `ports` is set in the result.
    static ServicesSetup BuildPorts(engine::Scene& scene, const ServicePorts& ports);

    // The local services' screens in the art guide's palette and type sizes, and the house
    // advertisements' cards.
    static game::LocalUiLook Look();
    static std::vector<game::HouseAdCard> HouseAdCards();

    // "CLEARWAY_" and `key` in capitals: the variable that overrides a configuration key.
    static std::string EnvironmentName(const std::string& key);

    // What the game's screens talk to.
    engine::Ref<game::GameServices> ports;
    engine::Ref<game::GDPR> gdpr;
    engine::Ref<game::AdsControl> adsControl;
    engine::Ref<game::AdManager> adManager;
    engine::Ref<game::RewardedVideoControl> rewardedControl;
    engine::Ref<game::AnalyticsInit> analyticsInit;
    engine::Ref<game::LocalServiceHost> host;
    // Puts a notice over every screen for `seconds` (what the player must see whatever is open);
    // empty without the local services.
    std::function<void(const std::string& text, double seconds)> showNotice;
    std::shared_ptr<game::LocalConsentSdk> consentSdk;
    std::shared_ptr<game::LocalAdsSdk> adsSdk;
    std::shared_ptr<game::LocalMediatedAdsSdk> mediatedSdk;
    std::shared_ptr<game::LocalRewardedVideoSdk> rewardedSdk;
    std::shared_ptr<game::LocalAnalyticsSdk> analyticsSdk;
};

// ServicesSetup::Build, as the scene assembly calls it.
inline ServicesSetup BuildServices(engine::Scene& scene, const GameConfig& config,
                                   const ServicesSetup::Options& options) {
    return ServicesSetup::Build(scene, config, options);
}

}  // namespace content
