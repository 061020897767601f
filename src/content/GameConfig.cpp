/*
 * Turns the JSON configuration text into a GameConfig, checking types and, for several numbers,
 * ranges. LoadDefault resolves the shipped path, Load reads the file, and FromJson fills a local
 * copy through one ConfigReader. That reader's verdict at the end decides whether the copy reaches
 * the caller, so a refused text changes nothing and Load returns the defaults.
 */
#include "content/GameConfig.h"

#include <limits>

#include "content/AssetPaths.h"
#include "content/ConfigReader.h"
#include "engine/io/JsonValue.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"

namespace content {

using engine::JsonValue;

namespace {
// The ranges of the durations, sizes and counts (the README's table): wide enough for any
// tuning, narrow enough that none makes the game unplayable (a loading bar that never ends).
constexpr double kMaxLoadingSeconds = 30.0;
// Above zero, unlike the other lower limits here, because a cell needs an edge to be drawn and
// pressed.
constexpr double kMinTileSize = 0.1;
constexpr double kMaxTileSize = 10.0;
constexpr int kMaxFreeAds = 100;
// One week in minutes: 7 * 24 * 60 = 10080.
constexpr double kMaxMinutesToRecover = 7 * 24 * 60;
constexpr int kMaxRewardCoins = 1000000;
constexpr int kMaxDailyReward = 1000000;
}  // namespace

// The reader gets pointers to fields that already hold their defaults, so a key it does not find
// needs no handling here. Both ways to fail return before `*out` is written.
bool GameConfig::FromJson(std::string_view text, const std::string& fileName, GameConfig* out,
                          std::string* error) {
    JsonValue root;
    if (!ConfigReader::ParseObject(text, fileName, "the configuration", &root, error)) return false;

    GameConfig config;
    ConfigReader r(fileName);
    r.Number(root, "", "timeLoading", &config.timeLoading, 0.0, kMaxLoadingSeconds);
    r.Number(root, "", "tileSize", &config.tileSize, kMinTileSize, kMaxTileSize);

    // A missing section is no error: the reads below find no keys in it and the defaults stand.
    // The same holds for the other sections.
    JsonValue test = r.Object(root, "", "testMode");
    r.Bool(test, "testMode.", "isTestLevelMode", &config.isTestLevelMode);
    // A 0-based index. The upper limit is only that of int, since the number of levels is not
    // known while the configuration is read.
    r.Integer(test, "testMode.", "levelTestIndex", &config.levelTestIndex, 0,
              std::numeric_limits<int>::max());

    JsonValue links = r.Object(root, "", "links");
    r.String(links, "links.", "term", &config.termUrl);
    r.String(links, "links.", "privacy", &config.privacyUrl);
    r.String(links, "links.", "contact", &config.contactUrl);
    r.String(links, "links.", "gameStore", &config.gameStoreUrl);
    // An absent list is allowed and leaves `moreGames` empty; any other type than an array is
    // recorded as a fault and refuses the whole text.
    JsonValue games = links["moreGames"];
    if (!games.IsAbsent() && !games.IsArray()) r.Fail("links.moreGames", "an array", games);
    for (size_t i = 0; i < games.Size(); ++i) {
        // Ends in a dot because it is the prefix for the entry's keys: the second entry's name is
        // links.moreGames[1].name.
        const std::string path = "links.moreGames[" + std::to_string(i) + "].";
        JsonValue game = games.At(i);
        if (!game.IsObject()) {
            // The entry itself is at fault, not a key in it, so the dot is cut off:
            // links.moreGames[1]. One such entry refuses the text, so the rest need no look.
            r.Fail(path.substr(0, path.size() - 1), "an object", game);
            break;
        }
        StoreLink link;
        r.String(game, path, "name", &link.name);
        r.String(game, path, "url", &link.url);
        config.moreGames.push_back(std::move(link));
    }

    JsonValue ads = r.Object(root, "", "ads");
    r.String(ads, "ads.", "Android_AppID", &config.ads.androidAppId);
    r.String(ads, "ads.", "Android_Banner_Key", &config.ads.androidBannerKey);
    r.String(ads, "ads.", "IOS_Banner_Key", &config.ads.iosBannerKey);
    // The spelling of these keys is part of the file format; changing one here would leave its
    // field empty for files that use the present spelling.
    r.String(ads, "ads.", "Android_Interestital_Key", &config.ads.androidInterstitialKey);
    r.String(ads, "ads.", "IOS_Interestital_Key", &config.ads.iosInterstitialKey);
    r.Integer(ads, "ads.", "currentAdsType", &config.ads.currentAdsType);
    r.String(ads, "ads.", "SDK_KEY", &config.ads.sdkKey);
    r.String(ads, "ads.", "INTERSTITIAL_AD_UNIT_ID", &config.ads.interstitialAdUnitId);
    r.String(ads, "ads.", "REWARDED_AD_UNIT_ID", &config.ads.rewardedAdUnitId);

    JsonValue freeAds = r.Object(root, "", "freeAds");
    r.Integer(freeAds, "freeAds.", "DefaultFreeAds", &config.freeAds.defaultFreeAds, 0,
              kMaxFreeAds);
    r.Number(freeAds, "freeAds.", "MinutesToRecover", &config.freeAds.minutesToRecover, 0.0,
             kMaxMinutesToRecover);
    r.String(freeAds, "freeAds.", "CustomFullLivesText", &config.freeAds.customFullLivesText);
    r.Bool(freeAds, "freeAds.", "SimpleHourFormat", &config.freeAds.simpleHourFormat);
    r.Integer(freeAds, "freeAds.", "RewardCoins", &config.freeAds.rewardCoins, 0, kMaxRewardCoins);

    r.Bool(root, "", "showLostBoard", &config.showLostBoard);

    JsonValue boosters = r.Object(root, "", "boosters");
    // Missing keys keep the defaults of that booster, not those of LateBooster. An Undo entry
    // holding only packPrice 200 turns {6, 3, 3, 150} into {6, 3, 3, 200}.
    const auto lateBooster = [&](const std::string& key, LateBooster* booster) {
        JsonValue entry = r.Object(boosters, "boosters.", key);
        const std::string path = "boosters." + key + ".";
        r.Integer(entry, path, "firstLevel", &booster->firstLevel);
        r.Integer(entry, path, "firstStock", &booster->firstStock);
        r.Integer(entry, path, "packAmount", &booster->packAmount);
        r.Integer(entry, path, "packPrice", &booster->packPrice);
    };
    lateBooster("Undo", &config.undo);
    lateBooster("Hint", &config.hint);

    JsonValue daily = r.Object(root, "", "daily");
    r.Integer(daily, "daily.", "reward", &config.dailyReward, 0, kMaxDailyReward);

    // Faults recorded anywhere above surface here, so this check must stay after the last read and
    // before the copy is handed over.
    if (!r.Succeeded(error)) return false;
    *out = std::move(config);
    return true;
}

// The path doubles as the file name in messages. FromJson's error already names the file and is
// logged as it is. After a refused text `config` still holds its defaults, so both failures return
// the same values.
GameConfig GameConfig::Load(const std::string& path) {
    GameConfig config;
    std::string text;
    std::string error;
    if (!engine::TextFile::ReadAll(path, &text, &error)) {
        engine::Log::Error("configuration: " + error);
        return config;
    }
    if (!FromJson(text, path, &config, &error)) engine::Log::Error(error);
    return config;
}

GameConfig GameConfig::LoadDefault() {
    return Load(AssetPath(kPath));
}

}  // namespace content
