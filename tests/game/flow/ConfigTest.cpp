// Reading Assets/config.json: the shipped file, absent keys and the faults that must be named.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/GameConfig.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/Log.h"

namespace {

using content::GameConfig;

// These tests drive GameConfig's loading from JSON text or a path and check three outcomes: a
// clean read, a fault that rejects the text, and an out-of-range value replaced by its default.
// FromJson reports a fault through its return value and the error string, while warnings and load
// errors go to the engine log. A test that watches the log adds a CaptureLogSink before the load
// and removes it straight after, because the sink list is shared by the whole process. The
// captured lines are read only once the sink is detached.
TEST(Config, ShippedFileReadsWithoutErrors) {
    auto sink = std::make_shared<engine::CaptureLogSink>();
    engine::Log::AddSink(sink);
    const GameConfig config = GameConfig::LoadDefault();
    engine::Log::RemoveSink(sink);
    EXPECT_TRUE(sink->Lines().empty());
    EXPECT_GT(config.timeLoading, 0.0f);
    EXPECT_GT(config.tileSize, 0.0f);
    EXPECT_FALSE(config.isTestLevelMode);
    EXPECT_EQ(config.freeAds.defaultFreeAds, 10);
    EXPECT_EQ(config.freeAds.customFullLivesText, "Full");
    EXPECT_EQ(config.freeAds.rewardCoins, 100);
    // The undo and the hint: first levels as the player counts them, first stock, packs.
    EXPECT_EQ(config.undo.firstLevel, 6);
    EXPECT_EQ(config.hint.firstLevel, 11);
    EXPECT_EQ(config.undo.firstStock, 3);
    EXPECT_EQ(config.hint.firstStock, 3);
    EXPECT_EQ(config.undo.packPrice, 150);
    EXPECT_EQ(config.hint.packPrice, 250);
    EXPECT_TRUE(config.showLostBoard);
    EXPECT_EQ(config.dailyReward, 50);
}

TEST(Config, AbsentKeysKeepTheirDefaults) {
    GameConfig config;
    std::string error;
    // The links object is present but holds only "term", so this covers keys missing inside a
    // nested object as well as ones missing at the top level.
    ASSERT_TRUE(GameConfig::FromJson(R"({"timeLoading": 3.5, "links": {"term": "t"}})", "c.json",
                                     &config, &error))
        << error;
    EXPECT_FLOAT_EQ(config.timeLoading, 3.5f);
    EXPECT_FLOAT_EQ(config.tileSize, 1.0f);
    EXPECT_EQ(config.termUrl, "t");
    EXPECT_EQ(config.privacyUrl, "");
    EXPECT_TRUE(config.moreGames.empty());
    EXPECT_DOUBLE_EQ(config.freeAds.minutesToRecover, 30.0);
    EXPECT_EQ(config.freeAds.rewardCoins, 100);
}

TEST(Config, FaultsNameTheFileAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"{\"timeLoading\": 2,\n \"tileSize\": }", "line 2"},
        {"[1, 2]", "object"},
        {R"({"timeLoading": "slow"})", "\"timeLoading\" should be a number, not string"},
        {R"({"links": {"moreGames": [{"name": 3}]}})",
         "\"links.moreGames[0].name\" should be a string"},
        {R"({"testMode": true})", "\"testMode\" should be an object"},
        {R"({"boosters": {"Hint": {"packPrice": "250"}}})",
         "\"boosters.Hint.packPrice\" should be"},
        {R"({"showLostBoard": 1})", "\"showLostBoard\" should be"},
        {R"({"daily": {"reward": "50"}})", "\"daily.reward\" should be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameConfig config;
        // 9 is neither the default 2 nor the 2 in the first case's text, so the check at the end
        // of the loop catches both a config reset to defaults and one partly written before the
        // fault was found.
        config.timeLoading = 9.0f;
        std::string error;
        EXPECT_FALSE(GameConfig::FromJson(c.text, "cfg/config.json", &config, &error));
        // With a start position of 0, rfind can match only at the very front, so this demands that
        // the message begins with the path instead of merely containing it.
        EXPECT_EQ(error.rfind("cfg/config.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_FLOAT_EQ(config.timeLoading, 9.0f);
    }
}

// Every duration, size and count has a range: a value outside it is the default, with one
// warning naming the file, the key, the value and the range; the values at the ends are kept.
TEST(Config, ValuesOutsideTheirRangeAreTheDefaultWithAWarning) {
    // Expected values for timeLoading and tileSize come from here, but the warning texts spell the
    // defaults out, so changing a default means changing those strings too.
    const GameConfig defaults;
    struct Case {
        const char* text;
        // Returning double lets one table cover float and integer fields alike.
        std::function<double(const GameConfig&)> read;
        double expected;
        const char* warning;  // "" when none
    };
    // 1e300 is far beyond a float, yet the warning must print 1e+300, so the range has to be
    // checked on the number as read, before it is narrowed to the field's type. The cases with 0,
    // 30 and 1000000 sit exactly on an end of their range and expect no warning, which fixes the
    // ranges as inclusive.
    const Case cases[] = {
        {R"({"timeLoading": 1e300})", [](const GameConfig& c) { return c.timeLoading; },
         defaults.timeLoading,
         "c.json: \"timeLoading\" is 1e+300, outside 0 to 30; the default 2 is used"},
        {R"({"timeLoading": -1})", [](const GameConfig& c) { return c.timeLoading; },
         defaults.timeLoading,
         "c.json: \"timeLoading\" is -1, outside 0 to 30; the default 2 is used"},
        {R"({"timeLoading": 30})", [](const GameConfig& c) { return c.timeLoading; }, 30.0, ""},
        {R"({"timeLoading": 0})", [](const GameConfig& c) { return c.timeLoading; }, 0.0, ""},
        {R"({"tileSize": 0})", [](const GameConfig& c) { return c.tileSize; }, defaults.tileSize,
         "c.json: \"tileSize\" is 0, outside 0.1 to 10; the default 1 is used"},
        {R"({"testMode": {"levelTestIndex": -3}})",
         [](const GameConfig& c) { return c.levelTestIndex; }, 0.0,
         "c.json: \"testMode.levelTestIndex\" is -3, outside 0 to 2147483647; the default 0 is "
         "used"},
        {R"({"freeAds": {"DefaultFreeAds": 1e12}})",
         [](const GameConfig& c) { return c.freeAds.defaultFreeAds; }, 10.0,
         "c.json: \"freeAds.DefaultFreeAds\" is 1e+12, outside 0 to 100; the default 10 is used"},
        {R"({"freeAds": {"MinutesToRecover": 1e300}})",
         [](const GameConfig& c) { return c.freeAds.minutesToRecover; }, 30.0,
         "c.json: \"freeAds.MinutesToRecover\" is 1e+300, outside 0 to 10080; the default 30 is "
         "used"},
        {R"({"freeAds": {"RewardCoins": -100}})",
         [](const GameConfig& c) { return c.freeAds.rewardCoins; }, 100.0,
         "c.json: \"freeAds.RewardCoins\" is -100, outside 0 to 1000000; the default 100 is "
         "used"},
        {R"({"freeAds": {"RewardCoins": 1000000}})",
         [](const GameConfig& c) { return c.freeAds.rewardCoins; }, 1000000.0, ""},
        {R"({"daily": {"reward": -50}})", [](const GameConfig& c) { return c.dailyReward; }, 50.0,
         "c.json: \"daily.reward\" is -50, outside 0 to 1000000; the default 50 is used"},
        {R"({"daily": {"reward": 0}})", [](const GameConfig& c) { return c.dailyReward; }, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new sink for each case keeps the count of one warning from including lines of earlier
        // cases.
        auto sink = std::make_shared<engine::CaptureLogSink>();
        engine::Log::AddSink(sink);
        GameConfig config;
        std::string error;
        // A value out of range is not a fault: the read still succeeds, unlike a value of the
        // wrong type.
        EXPECT_TRUE(GameConfig::FromJson(c.text, "c.json", &config, &error)) << error;
        // Detached before the ASSERT below, which leaves the test function when it fails and would
        // otherwise leave the sink registered for the tests that follow.
        engine::Log::RemoveSink(sink);
        EXPECT_DOUBLE_EQ(c.read(config), c.expected);
        if (*c.warning) {
            // Has to be an ASSERT, since the next lines index the first entry.
            ASSERT_EQ(sink->Lines().size(), 1u);
            EXPECT_EQ(sink->Lines()[0].level, engine::LogLevel::Warning);
            EXPECT_EQ(sink->Lines()[0].text, c.warning);
        } else {
            EXPECT_TRUE(sink->Lines().empty());
        }
    }
}

// Load has no error string to hand back, so a file that can't be opened shows up only in the log,
// as a single Error line carrying the path, and the caller still gets a usable config.
TEST(Config, UnreadableFileLogsOneErrorAndGivesTheDefaults) {
    auto sink = std::make_shared<engine::CaptureLogSink>();
    engine::Log::AddSink(sink);
    const GameConfig config = GameConfig::Load("/nonexistent/clearway/config.json");
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(sink->Lines().size(), 1u);
    EXPECT_EQ(sink->Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(sink->Lines()[0].text.find("/nonexistent/clearway/config.json"), std::string::npos);
    EXPECT_FLOAT_EQ(config.timeLoading, GameConfig{}.timeLoading);
}

}  // namespace
