#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

// The values the game takes from Assets/config.json: durations, sizes, links, advertising
// identifiers and the test switch. Every link and identifier lives in that file only; the
// defaults here are the neutral values used when a key is missing.
struct GameConfig {
    // Where the file ships, relative to the asset root.
    static constexpr const char* kPath = "Assets/config.json";

    struct StoreLink {
        std::string name;
        std::string url;
    };

    struct Ads {
        std::string androidAppId;
        std::string androidBannerKey;
        std::string iosBannerKey;
        std::string androidInterstitialKey;
        std::string iosInterstitialKey;
        int currentAdsType = 0;
        // The mediating service's account key and interstitial unit.
        std::string sdkKey;
        std::string interstitialAdUnitId;
        // The rewarded-video unit.
        std::string rewardedAdUnitId;
    };

    struct FreeAds {
        int defaultFreeAds = 10;
        double minutesToRecover = 30.0;
        std::string customFullLivesText = "Full";
        bool simpleHourFormat = false;
        // Coins paid for one free claim, after its video.
        int rewardCoins = 100;
    };

    // A booster that came after the first release: from which level it can be used, what a
    // player gets to start with, and the store's pack of it.
    struct LateBooster {
        // The level number as the player sees it, 1 for the first.
        int firstLevel = 1;
        // Given once: to a new player, or to one whose store predates the booster.
        int firstStock = 0;
        int packAmount = 3;
        int packPrice = 0;
    };

    // Seconds the loading screen lasts.
    float timeLoading = 2.0f;
    // Edge of a board cell in world units.
    float tileSize = 1.0f;
    // Start at levelTestIndex with test balances, whatever is stored.
    bool isTestLevelMode = false;
    int levelTestIndex = 0;

    // Settings popup links.
    std::string termUrl;
    std::string privacyUrl;
    std::string contactUrl;
    // The game's own store page (settings popup and rating popup).
    std::string gameStoreUrl;
    // Other games shown in the more-games popup, in order.
    std::vector<StoreLink> moreGames;

    Ads ads;
    FreeAds freeAds;
    // A board proved lost with moves still left turns the moves label coral, with a notice.
    bool showLostBoard = false;
    LateBooster undo{6, 3, 3, 150};
    LateBooster hint{11, 3, 3, 250};
    // Coins the daily puzzle pays on the first win of each date.
    int dailyReward = 50;

    // Reads the configuration from JSON text. Keys that are absent keep their defaults, and so
    // does a duration, size or count outside its range (docs/configuration.md), with a warning.
    // False with `*error` naming `fileName` and the fault when the text is not a JSON object or a
    // known key has the wrong type; `*out` is then left alone.
    static bool FromJson(std::string_view text, const std::string& fileName, GameConfig* out,
                         std::string* error);
    // Reads the file at `path`. On any failure logs one error line naming the file and what is
    // wrong, and returns the defaults so the game still starts.
    static GameConfig Load(const std::string& path);
    // Load(AssetPath(kPath)).
    static GameConfig LoadDefault();
};

}  // namespace content
