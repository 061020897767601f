// The game killed with SIGKILL at random moments while it writes its progress: after every kill
// the store opens, passes SQLite's integrity check, has every value the game had set before the
// kill, and the progress never goes back from one run to the next.
//
// make test runs a few kills; make soak runs CLEARWAY_KILL_RUNS (1000) of them in
// CLEARWAY_KILL_LANES parallel data folders.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/GameScene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/io/ManualClock.h"
#include "engine/io/SqliteSettings.h"
#include "engine/loop/Engine.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/TestLevels.h"

namespace {

// Keys that only grow under the driver below: a stored value never falls behind one the game
// had set, and never falls from one run to the next.
const char* const kGrowing[] = {"Coin", "Hammer", "LevelIndex"};
const char* const kWatched[] = {"Coin", "Hammer", "Bomb", "LevelIndex", "InitData", "Shop0"};

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The child: the game on `folder`'s store, played level after level (each win stores the level
// reached, each claim the coins) with a hammer bought now and then, until it is killed. After
// every frame the values of the watched keys the game has set go down `out` as "key value".
[[noreturn]] void PlayUntilKilled(const std::string& folder, int out) {
    std::string error;
    auto store = engine::SqliteSettings::Open(folder + "/settings.db", &error);
    if (!store) {
        std::fprintf(stderr, "child: %s\n", error.c_str());
        ::_exit(3);
    }
    engine::SqliteSettings* settings = store.get();
    engine::Engine engine;
    engine.SetSettings(std::move(store));
    engine.SetClock(
        std::make_unique<engine::ManualClock>(engine::DateTime::FromDate(2024, 5, 1, 10, 0, 0)));
    engine.audio().SetBackend(std::make_shared<engine::SilentAudioBackend>());
    engine.haptics().SetBackend(std::make_shared<engine::NoHaptics>());
    content::GameScene::Options options;
    options.config = content::GameConfig::LoadDefault();
    auto catalogue = std::make_shared<game::LevelSortConfig>();
    catalogue->levelDataList.push_back(clearway::testing::MakeLevel(2, 2, 3, {{0, 0, 0}}));
    options.catalogue = catalogue;
    content::GameScene scene = content::GameScene::Build(engine, options);

    std::map<std::string, int32_t> sent;
    auto report = [&] {
        for (const char* key : kWatched) {
            if (!settings->HasKey(key)) continue;
            const int32_t value = settings->GetInt(key);
            auto it = sent.find(key);
            if (it != sent.end() && it->second == value) continue;
            sent[key] = value;
            const std::string line = std::string(key) + " " + std::to_string(value) + "\n";
            if (::write(out, line.data(), line.size()) < 0) ::_exit(4);
        }
    };
    constexpr float kFrame = 1.0f / 60.0f;
    for (int frame = 0;; ++frame) {
        engine.Tick(kFrame);
        report();
        game::GameManager* gm = scene.gameManager;
        if (!gm || !scene.uiManager || !scene.uiManager->homeView->isShow) continue;
        if (frame % 7 == 0) gm->AddHammer(1);
        if (gm->currentGameState == game::GAME_STATE::IN_HOME) {
            gm->PlayGame();
            // The level's one tile is tapped and flies off: the board is cleared and the win
            // popup opens when its flight ends.
            scene.boardController->TapCell(0);
            // Its reveal stores the level reached; the claim credits the coins 0.75 s later.
            for (int i = 0; i < 240; ++i) {
                engine.Tick(kFrame);
                report();
            }
            scene.uiManager->winView->BackToHome();
        }
    }
}

struct Lane {
    std::string folder;
    std::map<std::string, int32_t> stored;  // after the last kill
};

// One run: start the game, kill it after `killAfter`, check the store.
void RunAndKill(Lane& lane, std::chrono::microseconds killAfter) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        PlayUntilKilled(lane.folder, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    ::usleep(static_cast<useconds_t>(killAfter.count()));
    ::kill(child, SIGKILL);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game ended by itself before the kill, status " << status;

    // The last value the game had set of every key, as it reported them.
    std::map<std::string, int32_t> set;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        const size_t space = line.find(' ');
        set[line.substr(0, space)] = std::stoi(line.substr(space + 1));
    }

    const std::string path = lane.folder + "/settings.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string integrity;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &integrity, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(integrity, "ok");

    std::string error;
    auto store = engine::SqliteSettings::Open(path, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_FALSE(store->ReadOnly());
    for (const auto& [key, value] : set) {
        ASSERT_TRUE(store->HasKey(key)) << key << " was set to " << value << " and is lost";
        bool growing = false;
        for (const char* g : kGrowing) growing = growing || key == g;
        if (growing) {
            EXPECT_GE(store->GetInt(key), value) << key;
        } else {
            EXPECT_EQ(store->GetInt(key), value) << key;
        }
    }
    // The first run's balances come with its mark, or none of them does.
    if (store->GetInt("InitData") == 1) {
        for (const char* key : {"Coin", "Hammer", "Bomb", "Shop0"}) {
            EXPECT_TRUE(store->HasKey(key)) << key << " missing after InitData";
        }
    }
    for (const char* key : kGrowing) {
        if (!store->HasKey(key)) continue;
        const int32_t now = store->GetInt(key);
        auto before = lane.stored.find(key);
        if (before != lane.stored.end()) {
            EXPECT_GE(now, before->second) << key << " went back";
        }
        lane.stored[key] = now;
    }
}

TEST(KillTest, EveryKillLeavesAnIntactStoreWithEverySetValueAndNoLostProgress) {
    const int runs = EnvInt("CLEARWAY_KILL_RUNS", 12);
    const int lanes = std::max(1, EnvInt("CLEARWAY_KILL_LANES", 1));
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("clearway-kill-" + std::to_string(::getpid()));
    // From a kill during start-up (the first run's writes) to one a few levels in.
    std::uniform_int_distribution<int> killAfterUs(1'000, 400'000);

    // Lanes run side by side in child processes; each reports failure through its exit code.
    std::vector<pid_t> workers;
    for (int l = 0; l < lanes; ++l) {
        const int share = runs / lanes + (l < runs % lanes ? 1 : 0);
        const uint32_t seed = static_cast<uint32_t>(EnvInt("CLEARWAY_KILL_SEED", 16) + l);
        const pid_t worker = lanes == 1 ? 0 : ::fork();
        ASSERT_GE(worker, 0);
        if (worker != 0) {
            workers.push_back(worker);
            continue;
        }
        Lane lane{(root / ("lane" + std::to_string(l))).string(), {}};
        std::filesystem::create_directories(lane.folder);
        std::mt19937 laneRandom(seed);
        for (int run = 0; run < share && !HasFailure(); ++run) {
            SCOPED_TRACE("lane " + std::to_string(l) + ", run " + std::to_string(run));
            RunAndKill(lane, std::chrono::microseconds(killAfterUs(laneRandom)));
        }
        std::printf("kill test lane %d: %d kills, level index %d, coins %d, hammers %d\n", l, share,
                    lane.stored["LevelIndex"], lane.stored["Coin"], lane.stored["Hammer"]);
        std::fflush(stdout);
        if (lanes == 1) break;
        ::_exit(HasFailure() ? 1 : 0);
    }
    for (const pid_t worker : workers) {
        int status = 0;
        ::waitpid(worker, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a lane failed";
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (!HasFailure()) std::printf("kill test: %d runs killed, 0 faults\n", runs);
}

}  // namespace
