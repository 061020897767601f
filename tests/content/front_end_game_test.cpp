// The game as the front ends drive it: built into their engine, stepped frame by frame and
// asked what is shown.
#include <gtest/gtest.h>

#include <vector>

#include "content/AssetPaths.h"
#include "content/AutoPlayer.h"
#include "content/CatalogueSource.h"
#include "content/FrontEndGame.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/MemorySettings.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/configs/LevelCatalogue.h"
#include "game/configs/LevelSortConfig.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"

namespace content {
namespace {

struct FrontEndRun {
    // An engine for a game built elsewhere.
    FrontEndRun() { engine.SetSettings(std::make_unique<engine::MemorySettings>()); }
    explicit FrontEndRun(const FrontEndGame::Options& options) : FrontEndRun() {
        game = FrontEndGame::Build(engine, options);
    }
    // One frame as both front ends run it.
    void Frame() {
        game->BeforeFrame();
        engine.Tick(1.0f / 60.0f);
        game->AfterFrame();
    }

    // The order matters: members are destroyed in reverse, so the game, which was built on a
    // reference to the engine, goes first.
    engine::Engine engine;
    std::unique_ptr<FrontEndGame> game;
};

TEST(FrontEndGameTest, AutoPlayClearsTheLargestLevelOfTheCatalogueReadInBackground) {
    FrontEndGame::Options options;
    options.services = false;
    options.autoPlay = true;
    options.catalogue = ReadCatalogueInBackground();
    FrontEndRun run(options);
    ASSERT_TRUE(run.game->autoPlaying());
    // Checked before the first frame, so the catalogue must be in place once Build returns, even
    // though it is read in the background. The assertion below also guards the dereference of
    // levelConfig.
    const game::DataManager* data = run.game->scene().dataManager;
    ASSERT_TRUE(data && data->levelConfig);
    EXPECT_EQ(run.game->autoPlayLevel(), AutoPlayer::LargestLevel(*data->levelConfig));

    bool homeShown = false;
    // At most 3600 frames, one minute of game time, ending early at the first cleared run.
    for (int frame = 0; frame < 60 * 60 && run.game->runsCleared() < 1; ++frame) {
        run.Frame();
        // Remembered across frames, because the home view has given way to the level by the time
        // the loop ends.
        homeShown = homeShown || run.game->IsShown("HomeView");
    }
    EXPECT_TRUE(homeShown);
    // A count of 1 shows that the loop ended on a clear and not at its frame limit. A failed run
    // would not end the loop, hence the separate check.
    EXPECT_EQ(run.game->runsCleared(), 1);
    EXPECT_EQ(run.game->runsFailed(), 0);
}

// Every object of the scene, depth first in creation order, with whether it is active.
std::vector<std::string> Objects(const engine::Scene& scene) {
    std::vector<std::string> out;
    std::vector<engine::GameObject*> stack;
    const std::vector<engine::GameObject*> roots = scene.Roots();
    stack.assign(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        engine::GameObject* obj = stack.back();
        stack.pop_back();
        out.push_back(obj->name() + (obj->activeSelf() ? "" : " (inactive)"));
        for (auto it = obj->children().rbegin(); it != obj->children().rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return out;
}

// A front end that keeps its tasks short builds the game a part at a time: the scene grows over
// several parts, nothing wakes up before the last (the sound switches the audio manager stores
// on waking are still unset), and the game then is the one built at once, object for object,
// and plays the same.
TEST(FrontEndGameTest, BuiltInPartsWakesNothingBeforeTheLastAndIsTheGameBuiltAtOnce) {
    FrontEndGame::Options options;
    options.services = false;
    constexpr int kFrames = 60 * 8;
    // One game at a time: the game's managers are the process's.
    std::vector<std::string> built, played;
    {
        options.catalogue = ReadCatalogueNow();
        FrontEndRun whole(options);
        built = Objects(whole.engine.scene());
        for (int frame = 0; frame < kFrames; ++frame) whole.Frame();
        played = Objects(whole.engine.scene());
    }

    FrontEndRun run;
    options.catalogue = ReadCatalogueNow();
    FrontEndGame::Builder builder(run.engine, options);
    EXPECT_EQ(builder.Take(), nullptr) << "handed over before it was built";
    int parts = 1;
    size_t objects = 0;
    while (!builder.Step()) {
        ++parts;
        EXPECT_GE(run.engine.scene().ObjectCount(), objects);
        objects = run.engine.scene().ObjectCount();
        EXPECT_FALSE(run.engine.settings().HasKey("Music")) << "awake before part " << parts;
    }
    EXPECT_GE(parts, 5);
    EXPECT_TRUE(run.engine.settings().HasKey("Music"));
    EXPECT_TRUE(builder.Step()) << "a whole game stays whole";
    run.game = builder.Take();
    ASSERT_NE(run.game, nullptr);
    EXPECT_EQ(Objects(run.engine.scene()), built);
    for (int frame = 0; frame < kFrames; ++frame) run.Frame();
    EXPECT_TRUE(run.game->IsShown("HomeView"));
    EXPECT_EQ(Objects(run.engine.scene()), played);
}

// A front end without threads reads the catalogue a slice a task: the shipped one, its parse
// included, is spread over many slices and comes out as one read makes it; a file that cannot be
// read is refused in Load's words.
TEST(CatalogueSlicesTest, SpreadTheShippedCatalogueOverManyStepsAndHandOverWhatOneReadGives) {
    std::string error;
    const auto whole = ReadCatalogueNow()(&error);
    ASSERT_NE(whole, nullptr) << error;
    CatalogueSlices slices;
    size_t steps = 1;
    while (!slices.Step()) ++steps;
    // The file, then every record parsed, read and checked a few at a time.
    EXPECT_GE(steps, 3 * (whole->levelDataList.size() / 8));
    const auto sliced = slices.Source()(&error);
    ASSERT_NE(sliced, nullptr) << error;
    EXPECT_EQ(*sliced, *whole);

    const std::string missing = AssetPath("Assets/Resources/NoSuchCatalogue.json");
    std::string loadError;
    EXPECT_EQ(game::LevelCatalogue::Load(missing, &loadError), nullptr);
    CatalogueSlices none(missing);
    EXPECT_TRUE(none.Step());
    // Handed over untouched, and once read not read again.
    for (int i = 0; i < 2; ++i) {
        error.clear();
        EXPECT_EQ(none.Source()(&error), nullptr);
        EXPECT_EQ(error, loadError);
    }
}

// A front end without threads reads the catalogue before the build, and reports its own loading
// work, which holds the loading screen until it is done.
TEST(FrontEndGameTest, ACatalogueReadBeforehandAndReportedLoadingWorkLeadToTheHomeScreen) {
    FrontEndGame::Options options;
    options.services = false;
    options.catalogue = ReadCatalogueNow();
    FrontEndRun run(options);
    const game::DataManager* data = run.game->scene().dataManager;
    ASSERT_TRUE(data && data->levelConfig);
    EXPECT_FALSE(data->levelConfig->levelDataList.empty());

    run.game->SetLoadingSteps(1, 3);
    for (int frame = 0; frame < 5 * 60; ++frame) run.Frame();
    EXPECT_EQ(run.game->status().screen, "LoadingView");
    run.game->SetLoadingSteps(3, 3);
    bool homeShown = false;
    for (int frame = 0; frame < 60 && !homeShown; ++frame) {
        run.Frame();
        homeShown = run.game->IsShown("HomeView");
    }
    EXPECT_TRUE(homeShown);
}

// What a front end tells assistive technology, frame by frame through a level played to its
// end: the screen, the level, the moves as they go and the result, for the level played (the
// win books the advance to the next one at once).
TEST(FrontEndGameTest, StatusFollowsTheScreenTheLevelTheMovesAndTheResult) {
    FrontEndGame::Options options;
    options.services = false;
    options.autoPlay = true;
    FrontEndRun run(options);
    ASSERT_TRUE(run.game->autoPlaying());
    const int32_t level = run.game->autoPlayLevel() + 1;
    using Result = FrontEndGame::Status::Result;

    EXPECT_EQ(run.game->status().screen, "LoadingView");
    std::vector<int32_t> moves;
    bool home = false, cleared = false;
    for (int frame = 0; frame < 60 * 60 && !cleared; ++frame) {
        run.Frame();
        const FrontEndGame::Status status = run.game->status();
        if (status.screen == "HomeView") {
            home = true;
            EXPECT_EQ(status.movesLeft, -1);
            EXPECT_EQ(status.result, Result::kNone);
        } else if (status.screen == "GameView" && status.result == Result::kNone) {
            EXPECT_EQ(status.level, level);
            if (moves.empty() || moves.back() != status.movesLeft)
                moves.push_back(status.movesLeft);
        } else if (status.result == Result::kCleared) {
            cleared = true;
            EXPECT_EQ(status.level, level);
            EXPECT_GE(status.movesLeft, 0);
        }
    }
    EXPECT_TRUE(home);
    ASSERT_TRUE(cleared);
    ASSERT_GE(moves.size(), 2u);
    EXPECT_GE(moves.back(), 0);
    for (size_t i = 1; i < moves.size(); ++i) EXPECT_LT(moves[i], moves[i - 1]) << i;
}

// Without a level to play, auto play is off (the front ends report it) and the game still runs.
TEST(FrontEndGameTest, NoAutoPlayWithoutALevelThatHasASolution) {
    struct Case {
        const char* name;
        CatalogueSource catalogue;
        bool reachesHome;
    };
    const Case cases[] = {
        {"no stored solutions",
         [](std::string* error) {
             auto levels =
                 game::LevelCatalogue::Load(AssetPath(game::LevelCatalogue::kPath), error);
             if (levels) {
                 // The levels themselves stay, so the home screen can still be reached; only what
                 // auto play needs is removed.
                 for (auto& level : levels->levelDataList) level.solution.clear();
             }
             return levels;
         },
         true},
        {"no catalogue",
         [](std::string* error) {
             *error = "Cannot read the level catalogue.";
             return std::shared_ptr<game::LevelSortConfig>();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEndGame::Options options;
        options.services = false;
        options.autoPlay = true;
        options.catalogue = c.catalogue;
        FrontEndRun run(options);
        EXPECT_FALSE(run.game->autoPlaying());
        EXPECT_EQ(run.game->autoPlayLevel(), -1);
        bool homeShown = false;
        // Up to 300 frames, five seconds of game time. The case that never gets home runs through
        // them all, which is what makes its `false` meaningful.
        for (int frame = 0; frame < 5 * 60 && !homeShown; ++frame) {
            run.Frame();
            homeShown = run.game->IsShown("HomeView");
        }
        EXPECT_EQ(homeShown, c.reachesHome);
        // Both counters must be zero, as no run may start without auto play.
        EXPECT_EQ(run.game->runsCleared() + run.game->runsFailed(), 0);
    }
}

// What the front end must tell the player about the game itself (its store) is put over every
// screen, the consent form included, and goes by itself; without the local services it is
// logged only.
TEST(FrontEndGameTest, ANoticeIsShownOverEveryScreenAndGoesByItself) {
    FrontEndGame::Options options;
    FrontEndRun run(options);
    for (int frame = 0; frame < 30; ++frame) run.Frame();
    engine::Scene& scene = run.game->scene().gameManager->scene();
    const std::string text = "Progress is not being saved: the disk is full";
    run.game->ShowNotice(text);
    run.Frame();
    engine::GameObject* notice = scene.Find("ServiceNotice");
    ASSERT_NE(notice, nullptr);
    engine::GameObject* consent = scene.Find("ConsentForm");
    ASSERT_NE(consent, nullptr) << "the shipped services ask for consent at start-up";
    EXPECT_GT(notice->GetComponent<engine::Canvas>()->sortingOrder,
              consent->GetComponent<engine::Canvas>()->sortingOrder);
    const engine::GameObject* label = scene.Find("ServiceNoticeText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, text);

    for (int frame = 0; frame < static_cast<int>(FrontEndGame::kNoticeSeconds * 60) + 10; ++frame) {
        run.Frame();
    }
    EXPECT_EQ(scene.Find("ServiceNotice"), nullptr);

    FrontEndGame::Options quiet;
    quiet.services = false;
    FrontEndRun bare(quiet);
    bare.game->ShowNotice(text);
    bare.Frame();
    EXPECT_EQ(bare.game->scene().gameManager->scene().Find("ServiceNotice"), nullptr);
}

}  // namespace
}  // namespace content
