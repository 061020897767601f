#include "content/GameConfig.h"

#include "content/AssetPaths.h"
#include "engine/io/JsonValue.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"

namespace content {

namespace {

using engine::JsonValue;

// Reads known keys with their type checked; the first mismatch is kept as the error.
class Reader {
public:
    explicit Reader(std::string fileName) : fileName_(std::move(fileName)) {}

    void Number(const JsonValue& parent, const std::string& path, const std::string& key,
                double* out) {
        JsonValue v = parent[key];
        if (v.IsAbsent()) return;
        if (!v.IsNumber()) return Fail(path + key, "a number", v);
        *out = v.AsDouble();
    }
    void Number(const JsonValue& parent, const std::string& path, const std::string& key,
                float* out) {
        double d = *out;
        Number(parent, path, key, &d);
        *out = static_cast<float>(d);
    }
    void Integer(const JsonValue& parent, const std::string& path, const std::string& key,
                 int* out) {
        JsonValue v = parent[key];
        if (v.IsAbsent()) return;
        if (!v.IsNumber()) return Fail(path + key, "a number", v);
        *out = v.AsInt32();
    }
    void Bool(const JsonValue& parent, const std::string& path, const std::string& key, bool* out) {
        JsonValue v = parent[key];
        if (v.IsAbsent()) return;
        if (!v.IsBool()) return Fail(path + key, "a boolean", v);
        *out = v.AsBool();
    }
    void String(const JsonValue& parent, const std::string& path, const std::string& key,
                std::string* out) {
        JsonValue v = parent[key];
        if (v.IsAbsent()) return;
        if (!v.IsString()) return Fail(path + key, "a string", v);
        *out = v.AsString();
    }
    // An object member that is absent reads as an absent object (every key keeps its default).
    JsonValue Object(const JsonValue& parent, const std::string& path, const std::string& key) {
        JsonValue v = parent[key];
        if (!v.IsAbsent() && !v.IsObject()) Fail(path + key, "an object", v);
        return v;
    }

    void Fail(const std::string& key, const std::string& wanted, const JsonValue& got) {
        if (!error_.empty()) return;
        error_ = fileName_ + ": \"" + key + "\" should be " + wanted + ", not " + got.TypeName();
    }
    const std::string& error() const { return error_; }

private:
    std::string fileName_;
    std::string error_;
};

}  // namespace

bool GameConfig::FromJson(std::string_view text, const std::string& fileName, GameConfig* out,
                          std::string* error) {
    engine::JsonParseResult parsed = JsonValue::Parse(text);
    if (!parsed.ok) {
        if (error) *error = fileName + ": " + parsed.error;
        return false;
    }
    const JsonValue& root = parsed.value;
    if (!root.IsObject()) {
        if (error) *error = fileName + ": the configuration should be an object";
        return false;
    }

    GameConfig config;
    Reader r(fileName);
    r.Number(root, "", "timeLoading", &config.timeLoading);
    r.Number(root, "", "tileSize", &config.tileSize);

    JsonValue test = r.Object(root, "", "testMode");
    r.Bool(test, "testMode.", "isTestLevelMode", &config.isTestLevelMode);
    r.Integer(test, "testMode.", "levelTestIndex", &config.levelTestIndex);

    JsonValue links = r.Object(root, "", "links");
    r.String(links, "links.", "term", &config.termUrl);
    r.String(links, "links.", "privacy", &config.privacyUrl);
    r.String(links, "links.", "contact", &config.contactUrl);
    r.String(links, "links.", "gameStore", &config.gameStoreUrl);
    JsonValue games = links["moreGames"];
    if (!games.IsAbsent() && !games.IsArray()) r.Fail("links.moreGames", "an array", games);
    for (size_t i = 0; i < games.Size(); ++i) {
        const std::string path = "links.moreGames[" + std::to_string(i) + "].";
        JsonValue game = games.At(i);
        if (!game.IsObject()) {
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
    r.String(ads, "ads.", "Android_Interestital_Key", &config.ads.androidInterstitialKey);
    r.String(ads, "ads.", "IOS_Interestital_Key", &config.ads.iosInterstitialKey);
    r.Integer(ads, "ads.", "currentAdsType", &config.ads.currentAdsType);
    r.String(ads, "ads.", "SDK_KEY", &config.ads.sdkKey);
    r.String(ads, "ads.", "INTERSTITIAL_AD_UNIT_ID", &config.ads.interstitialAdUnitId);

    JsonValue freeAds = r.Object(root, "", "freeAds");
    r.Integer(freeAds, "freeAds.", "DefaultFreeAds", &config.freeAds.defaultFreeAds);
    r.Number(freeAds, "freeAds.", "MinutesToRecover", &config.freeAds.minutesToRecover);
    r.String(freeAds, "freeAds.", "CustomFullLivesText", &config.freeAds.customFullLivesText);
    r.Bool(freeAds, "freeAds.", "SimpleHourFormat", &config.freeAds.simpleHourFormat);

    if (!r.error().empty()) {
        if (error) *error = r.error();
        return false;
    }
    *out = std::move(config);
    return true;
}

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
