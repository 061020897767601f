// Start-up: restoring or creating the player's progress, and the loading screen's hand-over.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/MemorySettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelFiles.h"
#include "game/configs/LevelCatalogue.h"
#include "game/managers/GameManager.h"
#include "game/managers/LoadingView.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using game::GAME_STATE;

// Drives the whole game scene through GameHarness and checks what start-up leaves behind in the
// GameManager, the settings store and the screens. The store, the levels and the config go into
// Options before the harness is built, because start-up reads them. StartGame, or frames stepped
// by hand, then takes the loading screen to its hand-over, and the results are read after that.
// The cases fall into a first run, a restored run, test mode and a catalogue that fails to load.
// The three small levels built here give the indices 0 to 2.
GameHarness::Options WithLevels() {
    GameHarness::Options options;
    options.levels = {MakeLevel(3, 3, 5, {{0, 0, 3}}), MakeLevel(3, 3, 5, {{1, 1, 0}}),
                      MakeLevel(3, 3, 5, {{2, 2, 1}})};
    return options;
}

TEST(Startup, FirstRunCreatesTheStartingBalancesAndKeys) {
    GameHarness h(WithLevels());
    h.StartGame();

    game::GameManager& gm = h.gameManager();
    EXPECT_EQ(gm.currentGameState, GAME_STATE::IN_HOME);
    EXPECT_EQ(gm.currentCoin, 100);
    EXPECT_EQ(gm.currentHammerBooster, 3);
    EXPECT_EQ(gm.currentBombBooster, 3);
    EXPECT_EQ(gm.levelIndex, 0);
    EXPECT_EQ(gm.blockSkinIndex, 0);

    engine::MemorySettings& s = h.settings();
    EXPECT_EQ(s.GetInt("Coin"), 100);
    EXPECT_EQ(s.GetInt("Hammer"), 3);
    EXPECT_EQ(s.GetInt("Bomb"), 3);
    // Only first-run creation is expected to write this key, so the tests below take its absence
    // as proof that creation did not run.
    EXPECT_EQ(s.GetInt("Shop0"), 1);
    // This marks the store as filled: a start that finds it restores the balances instead of
    // creating them.
    EXPECT_EQ(s.GetInt("InitData"), 1);
    // Only the win popup writes the level reached and only the skin picker the skin.
    EXPECT_FALSE(s.HasKey("LevelIndex"));
    EXPECT_FALSE(s.HasKey("BlockSkin"));

    EXPECT_EQ(h.ui().currencyView->coinTxt->text, "100");
    // The label counts from one while levelIndex counts from zero, so index 0 reads "1".
    EXPECT_EQ(h.ui().homeView->levelTxt->text, "1");
    EXPECT_TRUE(h.ui().homeView->isShow);
    // Harnesses are built one after another in this process, so the static instance must point at
    // this one's manager and not at an earlier one.
    EXPECT_EQ(game::GameManager::instance.get(), &gm);
    EXPECT_EQ(h.engine().application().targetFrameRate(), 60);
}

// The first run's data reaches the store as one write, so that a kill between two of its keys
// cannot keep "InitData" without the starter balances (the store makes one write one
// transaction).
TEST(Startup, FirstRunDataIsStoredInOneWrite) {
    // Notes the keys of each write as one list and still passes the values on to the base store,
    // so the game can read back what it wrote.
    struct RecordingStore : engine::MemorySettings {
        std::vector<std::vector<std::string>> writes;
        void SetInt(const std::string& key, int32_t value) override {
            // A single write becomes a list of one key. A first-run key written alone therefore
            // still turns up in the search below and fails the comparison with the full list.
            writes.push_back({key});
            MemorySettings::SetInt(key, value);
        }
        void SetInts(const std::vector<std::pair<std::string, int32_t>>& values) override {
            std::vector<std::string> keys;
            for (const auto& [key, value] : values) {
                keys.push_back(key);
                // The qualified call goes past the override above. A plain SetInt would be
                // dispatched to it and record each key of the batch as a write of its own.
                MemorySettings::SetInt(key, value);
            }
            // Added after the loop, so one call gives one entry however many pairs it carries.
            writes.push_back(keys);
        }
    };
    auto store = std::make_shared<RecordingStore>();
    GameHarness::Options options = WithLevels();
    options.store = store;
    GameHarness h(options);
    h.StartGame();
    // The vectors are compared element by element, so the order of the keys matters here as well
    // as the set.
    const std::vector<std::string> firstRun = {"Coin", "Shop0", "InitData", "Hammer", "Bomb"};
    size_t found = 0;
    for (const std::vector<std::string>& keys : store->writes) {
        for (const std::string& key : firstRun) {
            // A write that holds none of the five keys gets through all the turns of this loop and
            // is not counted.
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
            // Every first-run key arrives in the one write that holds all of them.
            EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), firstRun);
            ++found;
            // Without this a full batch would be counted five times, once for each key.
            break;
        }
    }
    EXPECT_EQ(found, 1u);
    EXPECT_EQ(h.gameManager().currentHammerBooster, 3);
}

TEST(Startup, StoredProgressIsRestoredAndNotOverwritten) {
    GameHarness::Options options = WithLevels();
    // Each balance and index differs from its first-run value (100, 3, 3, 0, 0), so a default
    // cannot pass for a restored one. The zero bombs check that a stored 0 counts as a value and
    // is not replaced by 3.
    options.storedInts = {{"InitData", 1}, {"Coin", 777},     {"Hammer", 5},
                          {"Bomb", 0},     {"LevelIndex", 2}, {"BlockSkin", 2}};
    GameHarness h(options);
    h.StartGame();

    game::GameManager& gm = h.gameManager();
    EXPECT_EQ(gm.currentCoin, 777);
    EXPECT_EQ(gm.currentHammerBooster, 5);
    EXPECT_EQ(gm.currentBombBooster, 0);
    EXPECT_EQ(gm.levelIndex, 2);
    EXPECT_EQ(gm.blockSkinIndex, 2);
    EXPECT_EQ(h.settings().GetInt("Coin"), 777);
    EXPECT_FALSE(h.settings().HasKey("Shop0"));
    // The game resumes at the stored level.
    EXPECT_EQ(h.ui().homeView->levelTxt->text, "3");
    EXPECT_EQ(h.ui().currencyView->coinTxt->text, "777");
}

TEST(Startup, SecondRunRestoresWhatTheFirstRunStored) {
    GameHarness::Options first = WithLevels();
    // Declared outside the block so that the store outlives the first harness. The block ends the
    // first run completely, and nothing but the store passes to the second.
    std::shared_ptr<engine::MemorySettings> store;
    {
        GameHarness h(first);
        h.StartGame();
        h.gameManager().SubCoin(30);
        store = h.store();
    }
    GameHarness::Options second = WithLevels();
    second.store = store;
    GameHarness h(second);
    h.StartGame();
    // 100 - 30 = 70; creating the balances again would bring back 100.
    EXPECT_EQ(h.gameManager().currentCoin, 70);
    EXPECT_EQ(h.gameManager().currentHammerBooster, 3);
}

// The base reward of a win is stored with it: a game closed before the claim (during the last
// flight or on the popup) pays it at the next start, once, before the home screen shows the
// balance; a claimed win pays nothing more.
TEST(Startup, AWinClosedBeforeItsClaimIsPaidOnceAtTheNextStart) {
    enum class Close { kDuringTheFlight, kOnThePopup, kAfterTheClaim, kAfterTheMultipliedClaim };
    struct Case {
        const char* name;
        Close close;
        int32_t paid;
    };
    const Case cases[] = {
        {"during the last flight", Close::kDuringTheFlight, 5},
        {"on the popup", Close::kOnThePopup, 5},
        {"after the claim", Close::kAfterTheClaim, 5},
        {"after the multiplied claim", Close::kAfterTheMultipliedClaim, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<engine::MemorySettings> store;
        {
            GameHarness h(WithLevels());
            h.StartGame();
            h.PlayLevel(0);
            h.TapCell(0, 0);
            game::WinView& win = *h.ui().winView;
            if (c.close == Close::kDuringTheFlight) {
                h.Frames(2);
                ASSERT_FALSE(win.IsOpen());
            } else {
                ASSERT_TRUE(h.RunUntil([&] { return win.isShow; }, 3.0));
                h.Seconds(3.8);
            }
            if (c.close == Close::kAfterTheClaim) {
                ASSERT_TRUE(h.ClickButton(h.FindButton("WinClaimButton")));
            } else if (c.close == Close::kAfterTheMultipliedClaim) {
                // What a video watched to its end pays, at the multiplier it started under.
                win.rewardMultiplier = 3;
                win.EarnReward();
            }
            h.Seconds(1.0);
            ASSERT_EQ(h.settings().GetInt("LevelIndex"), 1);
            store = h.store();
        }
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("start " + std::to_string(run));
            GameHarness::Options again = WithLevels();
            again.store = store;
            GameHarness h(again);
            h.StartGame();
            EXPECT_EQ(h.gameManager().currentCoin, 100 + c.paid);
            EXPECT_EQ(h.settings().GetInt("Coin"), 100 + c.paid);
            EXPECT_EQ(h.settings().GetInt("WinReward"), 0);
            EXPECT_EQ(h.ui().currencyView->coinTxt->text, std::to_string(100 + c.paid));
            EXPECT_EQ(h.ui().homeView->levelTxt->text, "2");
        }
    }
}

TEST(Startup, TestStartUpWritesTestBalancesAndLeavesProgressKeysAlone) {
    struct Case {
        const char* name;
        std::map<std::string, int32_t> stored;
    };
    // The empty store shows that test mode does not turn into a first run. The stored run shows
    // that it replaces the balances and keeps the progress.
    const Case cases[] = {
        {"empty store", {}},
        {"stored run",
         {{"InitData", 1}, {"Coin", 5}, {"Hammer", 9}, {"LevelIndex", 7}, {"BlockSkin", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options = WithLevels();
        options.storedInts = c.stored;
        // The default config is loaded first, so that just the two fields set below differ from
        // it.
        options.config = content::GameConfig::LoadDefault();
        options.config->isTestLevelMode = true;
        // Index 1 is neither the first-run 0 nor the stored 7, so it can only come from the
        // config.
        options.config->levelTestIndex = 1;
        GameHarness h(options);
        h.StartGame();

        game::GameManager& gm = h.gameManager();
        EXPECT_EQ(gm.levelIndex, 1);
        EXPECT_EQ(gm.currentCoin, 50000);
        EXPECT_EQ(gm.currentHammerBooster, 2);
        EXPECT_EQ(gm.currentBombBooster, 2);
        // The skin is still read from the store in test mode: 1 for the stored run, 0 where there
        // is no key.
        EXPECT_EQ(gm.blockSkinIndex, c.stored.count("BlockSkin") ? c.stored.at("BlockSkin") : 0);
        EXPECT_EQ(h.settings().GetInt("Coin"), 50000);
        EXPECT_EQ(h.settings().GetInt("Hammer"), 2);
        EXPECT_EQ(h.settings().GetInt("Bomb"), 2);
        // The key must be there afterwards exactly when it was there before.
        EXPECT_EQ(h.settings().HasKey("InitData"), c.stored.count("InitData") > 0);
        EXPECT_EQ(h.settings().HasKey("LevelIndex"), c.stored.count("LevelIndex") > 0);
        if (c.stored.count("LevelIndex")) {
            // The store keeps 7 although the manager plays index 1, so leaving test mode finds the
            // old progress.
            EXPECT_EQ(h.settings().GetInt("LevelIndex"), 7);
        }
        EXPECT_FALSE(h.settings().HasKey("Shop0"));
    }
}

// The loading screen hands over in the first frame whose time reaches timeLoading, once.
TEST(Startup, LoadingHandsOverOnceAfterTimeLoading) {
    GameHarness::Options options = WithLevels();
    options.config = content::GameConfig::LoadDefault();
    options.config->timeLoading = 0.5f;
    GameHarness h(options);
    game::LoadingView* loading = h.scene().loadingView;
    ASSERT_NE(loading, nullptr);
    // The view takes its duration from the config.
    EXPECT_FLOAT_EQ(loading->timeLoading, 0.5f);

    int frames = 0;
    float lastFill = 0.0f;
    // The cap ends the loop if the hand-over never comes; the checks on the elapsed time then fail
    // instead of the test hanging.
    while (loading->gameObject()->activeSelf() && frames < 200) {
        // Before the hand-over nothing has been restored and the home screen is not up.
        EXPECT_FALSE(h.settings().HasKey("InitData"));
        EXPECT_FALSE(h.ui().homeView->isShow);
        // Read before the frame is run, so after the loop it holds the fill as it stood one frame
        // before the hand-over.
        lastFill = loading->loadingBar->fillAmount();
        h.Frames(1);
        ++frames;
    }
    const double elapsed = frames * static_cast<double>(GameHarness::kFrameTime);
    // The slack absorbs rounding in the float frame time: 30 frames of 1/60 s may come to slightly
    // less than 0.5.
    EXPECT_GE(elapsed, 0.5 - 1e-4);
    EXPECT_LT(elapsed, 0.5 + GameHarness::kFrameTime);
    // The bar came within one frame's share of full, never full, before the hand-over.
    EXPECT_LT(lastFill, 1.0f);
    // At 1/60 s a frame adds 1/30 of the bar. After 29 frames the fill is about 0.967, and the
    // limit of two frames' share is about 0.933, which leaves room for rounding.
    EXPECT_GT(lastFill, 1.0f - 2.0f * GameHarness::kFrameTime / 0.5f);
    EXPECT_EQ(h.settings().GetInt("InitData"), 1);
    EXPECT_EQ(h.gameManager().currentGameState, GAME_STATE::IN_HOME);

    // A second LoadGame would read the store again and pick this up.
    h.settings().SetInt("Coin", 5);
    h.Seconds(2.0);
    EXPECT_EQ(h.gameManager().currentCoin, 100);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
}

// Loading work the front end reports holds the hand-over past timeLoading; the bar shows the
// share of it done and the game starts in the frame after the last step, once.
TEST(Startup, LoadingWaitsForTheReportedStepsAndItsBarFollowsThem) {
    GameHarness::Options options = WithLevels();
    options.config = content::GameConfig::LoadDefault();
    options.config->timeLoading = 0.1f;
    GameHarness h(options);
    game::LoadingView* loading = h.scene().loadingView;
    ASSERT_NE(loading, nullptr);
    loading->SetSteps(0, 4);

    h.Seconds(1.0);
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    EXPECT_FALSE(h.settings().HasKey("InitData"));
    EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount(), 0.0f);

    loading->SetSteps(1, 4);
    h.Frames(1);
    EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount(), 0.25f);
    // Out-of-range reports are held to the steps there are.
    loading->SetSteps(9, 4);
    EXPECT_EQ(loading->stepsDone(), 4);
    loading->SetSteps(3, 4);
    h.Frames(1);
    EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount(), 0.75f);
    EXPECT_TRUE(loading->gameObject()->activeSelf());

    loading->SetSteps(4, 4);
    h.Frames(1);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_EQ(h.settings().GetInt("InitData"), 1);
    EXPECT_EQ(h.gameManager().currentGameState, GAME_STATE::IN_HOME);
    h.settings().SetInt("Coin", 5);
    h.Seconds(1.0);
    EXPECT_EQ(h.gameManager().currentCoin, 100);
}

// With the work done before its time, the screen still shows for timeLoading.
TEST(Startup, LoadingStepsDoneEarlyStillShowTheScreenForItsTime) {
    GameHarness::Options options = WithLevels();
    options.config = content::GameConfig::LoadDefault();
    options.config->timeLoading = 0.5f;
    GameHarness h(options);
    game::LoadingView* loading = h.scene().loadingView;
    ASSERT_NE(loading, nullptr);
    loading->SetSteps(2, 2);
    h.Seconds(0.4);
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    EXPECT_LT(loading->loadingBar->fillAmount(), 0.9f);
    h.Seconds(0.2);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
}

TEST(Startup, MissingCatalogueStopsStartUpWithOneError) {
    GameHarness::Options options;
    options.cataloguePath = "/nonexistent/clearway/LevelSortConfig.json";
    GameHarness h(options);
    // The failure is already known once the scene is built, before any frame has run.
    EXPECT_FALSE(h.scene().catalogueLoaded);
    // Runs a second past the normal hand-over time, so a missing hand-over cannot be put down to
    // too few frames.
    h.Seconds(h.config().timeLoading + 1.0);

    EXPECT_TRUE(h.scene().loadingView->gameObject()->activeSelf());
    EXPECT_FALSE(h.settings().HasKey("InitData"));
    EXPECT_FALSE(h.ui().homeView->isShow);
    // Errors are counted over the whole run, so one repeated in each frame would show up as more
    // than 1.
    int errors = 0;
    for (const auto& line : h.log().Lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(line.text.find(options.cataloguePath), std::string::npos) << line.text;
    }
    EXPECT_EQ(errors, 1);
}

// A catalogue that cannot be used stops start-up on an error screen that names the file and
// the fault, instead of a loading screen that stays up for ever.
TEST(Startup, ABadCatalogueShowsThePlayerAnErrorScreenNamingTheFileAndTheFault) {
    // Built as a valid 2 x 2 level and then given larger sides, so the size is what the loader has
    // to object to.
    game::LevelData huge = clearway::testing::MakeLevel(2, 2, 3, {{0, 0, 0}});
    huge.sizeWidth = 2000;
    huge.sizeHeight = 2000;
    const std::string hugeCatalogue = game::LevelCatalogue::ToJson(game::LevelSortConfig{{huge}});
    struct Case {
        const char* name;
        const char* file;
        std::string content;  // empty: no file
        std::string fault;
    };
    const Case cases[] = {
        {"missing", "missing.json", "", "No such file or directory"},
        {"a 2000 x 2000 board", "huge.json", hugeCatalogue,
         "levelDataList[0]: the board is 2000 x 2000; each side must be 1 to 32"},
        {"deep nesting", "deep.json", std::string(100000, '['), "nested deeper than the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own directory. It is declared before the harness and so is destroyed
        // after it.
        levels_test::LevelRoot root;
        // The path is built either way; for the "missing" case it simply leads to no file.
        if (!c.content.empty()) root.Write(c.file, c.content);
        GameHarness::Options options;
        options.cataloguePath = (root.path() / c.file).string();
        GameHarness h(options);
        h.Seconds(h.config().timeLoading + 1.0);
        EXPECT_FALSE(h.ui().homeView->isShow);
        engine::GameObject* screen = h.scene().loadingView->gameObject();
        ASSERT_TRUE(screen->activeInHierarchy());
        ASSERT_NE(screen->FindChild("LoadingBarTrack"), nullptr);
        EXPECT_FALSE(screen->FindChild("LoadingBarTrack")->activeSelf());
        EXPECT_EQ(screen->FindChild("LoadingCaption")->GetComponent<engine::Text>()->text,
                  "The game cannot start");
        // The lines of the screen, joined again, are the one error line of the log (spaces
        // aside: a path too long for a line is cut).
        std::string shown;
        // The lines are named LoadingError0, LoadingError1 and so on, and the first number without
        // a child ends the loop.
        for (int i = 0;
             engine::GameObject* line = screen->FindChild("LoadingError" + std::to_string(i));
             ++i) {
            ASSERT_TRUE(line->activeInHierarchy());
            shown += line->GetComponent<engine::Text>()->text;
        }
        const auto noSpaces = [](std::string text) {
            std::erase(text, ' ');
            return text;
        };
        EXPECT_EQ(noSpaces(shown), noSpaces(h.scene().catalogueError));
        EXPECT_NE(shown.find(c.file), std::string::npos) << shown;
        // The fault text contains spaces that a line break on the screen may have dropped, so both
        // sides are compared without them. The file names above have no spaces and need no such
        // step.
        EXPECT_NE(noSpaces(shown).find(noSpaces(c.fault)), std::string::npos) << shown;
    }
}

}  // namespace
