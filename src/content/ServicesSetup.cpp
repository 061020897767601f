/*
 * Builds the scene's outside services and reads how they behave. Build creates one lasting host
 * object, five local services on it, a controller for each, and last the GameServices component
 * through which the game reaches them; BuildPorts creates only that component, over a front end's
 * ports. Options come from a JSON file laid over quiet defaults, while identifiers come from the
 * game configuration unless an environment variable overrides them. Both builders hold a build
 * scope open while they work, so components are wired before they wake.
 */
#include "content/ServicesSetup.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "content/AssetPaths.h"
#include "content/ConfigReader.h"
#include "content/LayoutKit.h"
#include "content/ServicePortBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/io/JsonValue.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"
#include "game/services/AdManager.h"
#include "game/services/AdsControl.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/ControllerPorts.h"
#include "game/services/GDPR.h"
#include "game/services/GameServices.h"
#include "game/services/RewardedVideoControl.h"
#include "game/services/local/HouseAdCard.h"
#include "game/services/local/LocalAdsSdk.h"
#include "game/services/local/LocalAnalyticsSdk.h"
#include "game/services/local/LocalConsentSdk.h"
#include "game/services/local/LocalMediatedAdsSdk.h"
#include "game/services/local/LocalNotice.h"
#include "game/services/local/LocalRewardedVideoSdk.h"
#include "game/services/local/LocalServiceHost.h"

namespace content {

namespace {

using engine::Color;
using engine::JsonValue;

// The services file has no keys for these texts, so they are set in code. Build calls this on its
// own copy of the consent settings, and anything already in the four fields is replaced.
void ConsentTexts(game::LocalConsentConfig& consent) {
    consent.title = "Your privacy";
    consent.notice =
        "Clearway is free to play because it shows advertisements. With your consent, our "
        "advertising partners may use an identifier of this device to choose ads that suit you "
        "and to measure them. If you decline, you still see ads, just not personalised ones.";
    consent.acceptLabel = "Accept";
    consent.declineLabel = "Decline";
}

// A variable that is set but empty still gives a string; only an unset one gives nullopt. Callers
// rely on that difference to tell an override from no override. The text is copied, because the
// buffer getenv returns may change when the environment does.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
    if (const char* value = std::getenv(name.c_str())) return std::string(value);
    return std::nullopt;
}

}  // namespace

// The art guide's palette and type sizes.
game::LocalUiLook ServicesSetup::Look() {
    game::LocalUiLook look;
    look.panelSprite = "panel";
    look.buttonSprite = "button_pill";
    look.closeIconSprite = "icon_close";
    look.privacyIconSprite = "icon_privacy";
    look.backdrop = Color{0.0f, 0.0f, 0.0f, 0.6f};
    look.panel = kPanel;
    look.panelText = kPanelText;
    look.primary = kGreen;
    look.secondary = kBlue;
    look.buttonText = kWhite;
    look.adBackdrop = Color{kNavy.r, kNavy.g, kNavy.b, 0.96f};
    look.adText = kWhite;
    // A light strip, so the banner stands apart from the background's indigo.
    look.bannerGround = kPanel;
    look.bannerText = kPanelText;
    look.titleSize = 72.0f;
    look.bodySize = 44.0f;
    look.buttonSize = 56.0f;
    look.adBadge = "Ad";
    return look;
}

// The house advertisements: this game's own skins, daily gift and boosters. A press on one
// counts a click and nothing more, so its button names what it advertises, never a reward.
std::vector<game::HouseAdCard> ServicesSetup::HouseAdCards() {
    game::HouseAdCard skins;
    skins.id = "skins";
    skins.title = "Three looks, one puzzle";
    skins.body = "Dress your tiles in Candy or Night from the skin picker.";
    skins.sprite = "ad_card_skins";
    skins.action = "Skins";
    skins.accent = kBlue;

    game::HouseAdCard gift;
    gift.id = "daily_gift";
    gift.title = "A gift every day";
    gift.body = "Seven days of coins, hammers and bombs. Come back tomorrow!";
    gift.sprite = "ad_card_daily_gift";
    gift.action = "Daily gift";
    gift.accent = kGold;
    // White does not read on gold.
    gift.actionText = kPanelText;

    game::HouseAdCard boosters;
    boosters.id = "boosters";
    boosters.title = "Stuck on a level?";
    boosters.body = "A hammer breaks one tile, a bomb breaks five.";
    boosters.sprite = "ad_card_boosters";
    boosters.action = "Boosters";
    boosters.accent = kCoral;
    return {skins, gift, boosters};
}

// A services file is read on top of these values, so one that leaves out consent.applies or an
// interstitialLoadError keeps the quiet behaviour set here.
ServicesSetup::Options::Options() {
    consent.consentApplies = false;
    ads.interstitialLoadError = "No fill.";
    mediation.interstitialLoadError = "No fill.";
}

namespace {
// Every delay and duration of the services file: enough for any slow service worth imitating,
// short enough that nothing waits for ever (an interstitial that cannot be closed).
constexpr double kMaxDelaySeconds = 60.0;
}  // namespace

// The sections are read into a working copy that starts from the caller's values, and the copy
// replaces `*out` only if all the reads succeeded. The reads do not stop at a fault: the reader
// keeps it, and the verdict is asked for once at the end.
bool ServicesSetup::Options::FromJson(std::string_view text, const std::string& fileName,
                                      Options* out, std::string* error) {
    JsonValue root;
    if (!ConfigReader::ParseObject(text, fileName, "the services configuration", &root, error))
        return false;

    Options o = *out;
    ConfigReader r(fileName);
    JsonValue consent = r.Object(root, "", "consent");
    r.Bool(consent, "consent.", "applies", &o.consent.consentApplies);
    r.Seconds(consent, "consent.", "updateDelay", &o.consent.updateDelay, kMaxDelaySeconds);
    r.Seconds(consent, "consent.", "formLoadDelay", &o.consent.formLoadDelay, kMaxDelaySeconds);
    r.String(consent, "consent.", "updateError", &o.consent.updateError);
    r.String(consent, "consent.", "formLoadError", &o.consent.formLoadError);
    r.String(consent, "consent.", "formShowError", &o.consent.formShowError);

    JsonValue ads = r.Object(root, "", "ads");
    r.Seconds(ads, "ads.", "startDelay", &o.ads.startDelay, kMaxDelaySeconds);
    r.Seconds(ads, "ads.", "bannerLoadDelay", &o.ads.bannerLoadDelay, kMaxDelaySeconds);
    r.Seconds(ads, "ads.", "interstitialLoadDelay", &o.ads.interstitialLoadDelay, kMaxDelaySeconds);
    r.Seconds(ads, "ads.", "closeDelay", &o.ads.closeDelay, kMaxDelaySeconds);
    r.String(ads, "ads.", "startError", &o.ads.startError);
    r.String(ads, "ads.", "bannerLoadError", &o.ads.bannerLoadError);
    r.String(ads, "ads.", "interstitialLoadError", &o.ads.interstitialLoadError);
    r.String(ads, "ads.", "showError", &o.ads.showError);
    r.String(ads, "ads.", "currencyCode", &o.ads.currencyCode);

    JsonValue mediation = r.Object(root, "", "mediation");
    r.Seconds(mediation, "mediation.", "startDelay", &o.mediation.startDelay, kMaxDelaySeconds);
    r.Seconds(mediation, "mediation.", "interstitialLoadDelay", &o.mediation.interstitialLoadDelay,
              kMaxDelaySeconds);
    r.Seconds(mediation, "mediation.", "closeDelay", &o.mediation.closeDelay, kMaxDelaySeconds);
    r.String(mediation, "mediation.", "startError", &o.mediation.startError);
    r.String(mediation, "mediation.", "interstitialLoadError", &o.mediation.interstitialLoadError);

    JsonValue rewarded = r.Object(root, "", "rewarded");
    r.Seconds(rewarded, "rewarded.", "loadDelay", &o.rewarded.loadDelay, kMaxDelaySeconds);
    r.Seconds(rewarded, "rewarded.", "countdown", &o.rewarded.countdown, kMaxDelaySeconds);
    r.String(rewarded, "rewarded.", "loadError", &o.rewarded.loadError);
    r.String(rewarded, "rewarded.", "showError", &o.rewarded.showError);

    JsonValue analytics = r.Object(root, "", "analytics");
    r.Integer(analytics, "analytics.", "dependencyStatus", &o.analytics.dependencyStatus);
    r.Seconds(analytics, "analytics.", "checkDelay", &o.analytics.checkDelay, kMaxDelaySeconds);

    // A wrong type in `analytics` also discards the good values read from `consent` above, so the
    // options never end up half old and half new.
    if (!r.Succeeded(error)) return false;
    *out = std::move(o);
    return true;
}

ServicesSetup::Options ServicesSetup::Options::Load(const std::string& path) {
    Options options;
    std::string text;
    std::string error;
    if (!engine::TextFile::ReadAll(path, &text, &error)) {
        engine::Log::Error("services configuration: " + error);
        return options;
    }
    // No early return is needed: a failed read leaves `options` at its defaults, which is what the
    // caller should get.
    if (!FromJson(text, path, &options, &error)) engine::Log::Error(error);
    return options;
}

ServicesSetup::Options ServicesSetup::Options::LoadDefault(
    const std::function<std::optional<std::string>(const std::string&)>& environment) {
    const auto lookup = environment ? environment : ProcessEnvironment;
    // A set variable decides on its own. If the file it names cannot be read, Load returns the
    // defaults and the usual file is not tried.
    if (std::optional<std::string> path = lookup(kFileVariable)) return Load(*path);
    return Load(AssetPath(kPath));
}

ServicesSetup ServicesSetup::BuildPorts(engine::Scene& scene, const ServicePorts& ports) {
    engine::Scene::BuildScope scope(scene);
    auto* services = scene.CreateObject("GameServices")->AddComponent<game::GameServices>();
    services->ports = BridgeServicePorts(ports);
    ServicesSetup out;
    out.ports = services;
    return out;
}

std::string ServicesSetup::EnvironmentName(const std::string& key) {
    std::string name = "CLEARWAY_";
    // Only lower-case letters change: Android_Banner_Key becomes CLEARWAY_ANDROID_BANNER_KEY, with
    // its underscores kept. The cast to unsigned char is needed because toupper is undefined for
    // most negative values, which a plain char can hold.
    for (const char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

ServicesSetup ServicesSetup::Build(engine::Scene& scene, const GameConfig& config,
                                   const Options& options) {
    auto lookup = options.environment ? options.environment : ProcessEnvironment;
    // A key set in the environment wins over the file, even when set to "".
    auto value = [&](const std::string& key, const std::string& configured) {
        return lookup(EnvironmentName(key)).value_or(configured);
    };

    ServicesSetup out;
    // Must stay open until all the fields below are set. If a controller woke up as soon as it was
    // added, its service pointer and keys would still be empty.
    engine::Scene::BuildScope scope(scene);

    engine::GameObject* hostObj = scene.CreateObject("LocalServices");
    // The local services use this host for their timers and screens, so it has to survive a change
    // of scene.
    hostObj->SetDontDestroyOnLoad(true);
    auto* host = hostObj->AddComponent<game::LocalServiceHost>();
    const game::LocalUiLook look = Look();

    // The caller's options are const, so the fixed texts, the cards and the journal path are added
    // to copies. The cards and the path replace whatever the options held there.
    game::LocalConsentConfig consent = options.consent;
    ConsentTexts(consent);
    game::LocalAdsConfig ads = options.ads;
    ads.cards = HouseAdCards();
    game::LocalMediationConfig mediation = options.mediation;
    mediation.cards = HouseAdCards();
    game::LocalRewardedConfig rewarded = options.rewarded;
    rewarded.cards = HouseAdCards();
    game::LocalAnalyticsConfig analytics = options.analytics;
    // An empty data folder has to be handled apart: joining it with the file name would give plain
    // `analytics.jsonl`, a file in the working directory. With the folder `save` the result is
    // `save/analytics.jsonl`, using the platform's separator.
    analytics.journalPath =
        options.dataDir.empty()
            ? std::string()
            : (std::filesystem::path(options.dataDir) / Options::kJournalName).string();

    out.host = host;
    // The services are made before the controllers, which are handed these pointers below. GDPR
    // and AdsControl must get the same ads service: with two instances, the consent flow would
    // start one while banners were asked of the other.
    out.consentSdk = std::make_shared<game::LocalConsentSdk>(host, consent, look);
    out.adsSdk = std::make_shared<game::LocalAdsSdk>(host, ads, look);
    out.mediatedSdk = std::make_shared<game::LocalMediatedAdsSdk>(host, mediation, look);
    out.analyticsSdk = std::make_shared<game::LocalAnalyticsSdk>(host, analytics);
    out.rewardedSdk = std::make_shared<game::LocalRewardedVideoSdk>(host, rewarded, look);

    auto* gdpr = scene.CreateObject("GDPR")->AddComponent<game::GDPR>();
    gdpr->consentSdk = out.consentSdk;
    // The consent flow starts the same service the banner controller drives.
    gdpr->adsSdk = out.adsSdk;

    auto* adsControl = scene.CreateObject("AdsControl")->AddComponent<game::AdsControl>();
    const GameConfig::Ads& ids = config.ads;
    adsControl->Android_AppID = value("Android_AppID", ids.androidAppId);
    // Not in the configuration file yet: only the environment sets it.
    adsControl->IOS_AppID = value("IOS_AppID", "");
    adsControl->Android_Banner_Key = value("Android_Banner_Key", ids.androidBannerKey);
    adsControl->IOS_Banner_Key = value("IOS_Banner_Key", ids.iosBannerKey);
    // The string also names the overriding variable, CLEARWAY_ANDROID_INTERESTITAL_KEY, so
    // changing its spelling would make existing settings go unread.
    adsControl->androidInterstitialKey =
        value("Android_Interestital_Key", ids.androidInterstitialKey);
    adsControl->iosInterstitialKey = value("IOS_Interestital_Key", ids.iosInterstitialKey);
    // Cast straight from the configured value, so the enumerators of ADS_TYPE have to stay in step
    // with the values used in the configuration. No environment variable overrides this one.
    adsControl->currentAdsType = static_cast<game::AdsControl::ADS_TYPE>(ids.currentAdsType);
    adsControl->adsSdk = out.adsSdk;

    auto* adManager = scene.CreateObject("AdManager")->AddComponent<game::AdManager>();
    adManager->SDK_KEY = value("SDK_KEY", ids.sdkKey);
    adManager->INTERSTITIAL_AD_UNIT_ID = value("INTERSTITIAL_AD_UNIT_ID", ids.interstitialAdUnitId);
    adManager->mediatedSdk = out.mediatedSdk;

    auto* rewardedControl =
        scene.CreateObject("RewardedVideoControl")->AddComponent<game::RewardedVideoControl>();
    rewardedControl->adUnitId = value("REWARDED_AD_UNIT_ID", ids.rewardedAdUnitId);
    rewardedControl->rewardedSdk = out.rewardedSdk;
    // The notice functions can be called long after this one returns, when the host may be gone. A
    // Ref then reads as null, where a plain pointer would dangle, and the notice is simply
    // dropped. `look` is captured by value because it is a local.
    engine::Ref<game::LocalServiceHost> noticeHost(host);
    rewardedControl->showNotice = [noticeHost, look](const std::string& text) {
        if (game::LocalServiceHost* h = noticeHost) game::LocalNotice::Show(*h, look, text);
    };
    // Unlike the rewarded controller's notice, which takes LocalNotice's default time and place,
    // this one lets the caller choose the time and asks for the place over everything.
    out.showNotice = [noticeHost, look](const std::string& text, double seconds) {
        if (game::LocalServiceHost* h = noticeHost) {
            game::LocalNotice::Show(*h, look, text, seconds, game::LocalNotice::Place::kOverAll);
        }
    };

    auto* analyticsInit = scene.CreateObject("AnalyticsInit")->AddComponent<game::AnalyticsInit>();
    analyticsInit->analyticsSdk = out.analyticsSdk;

    // Last, so its start-up asks a consent flow that is awake.
    auto* ports = scene.CreateObject("GameServices")->AddComponent<game::GameServices>();
    ports->ports =
        game::ControllerPorts(gdpr, adsControl, adManager, rewardedControl, analyticsInit);

    out.ports = ports;
    out.gdpr = gdpr;
    out.adsControl = adsControl;
    out.adManager = adManager;
    out.rewardedControl = rewardedControl;
    out.analyticsInit = analyticsInit;
    return out;
}

}  // namespace content
