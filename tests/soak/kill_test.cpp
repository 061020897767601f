// The game killed with SIGKILL at random moments while it writes its progress, in some runs
// after the disk has filled (every write failing from a random moment on): after every kill the
// store opens for writing, passes SQLite's integrity check, has every value the game had set
// before the kill (before the disk filled, in those runs), and the progress never goes back from
// one run to the next. The headless game plays level after level; the real desktop program,
// under a virtual X display of the test's own, takes coins from its G key pressed through X.
//
// make test runs a few kills of each; make soak runs CLEARWAY_KILL_RUNS (1000) of each in
// CLEARWAY_KILL_LANES parallel data folders.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DesktopGame.h"
#include "content/GameConfig.h"
#include "content/GameScene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/io/ManualClock.h"
#include "engine/io/RetryingSettings.h"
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

// Marks, down the child's pipe, the moment the disk filled.
constexpr const char* kFullMark = "FULL";

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// From now on every write of `pid` to a file fails, as on a full disk (a file-size limit of 0;
// the game ignores the signal that limit would send).
bool FillDisk(pid_t pid) {
    rlimit limit{};
    if (::prlimit(pid, RLIMIT_FSIZE, nullptr, &limit) != 0) return false;
    limit.rlim_cur = 0;
    return ::prlimit(pid, RLIMIT_FSIZE, &limit, nullptr) == 0;
}

// The child: the game on `folder`'s store, played level after level (each win stores the level
// reached, each claim the coins) with a hammer bought now and then, until it is killed. After
// every frame the values of the watched keys the game has set go down `out` as "key value". At
// frame `fillAt` (never when negative) the disk fills, marked by a line kFullMark.
[[noreturn]] void PlayUntilKilled(const std::string& folder, int out, int fillAt) {
    ::signal(SIGXFSZ, SIG_IGN);
    auto store = std::make_unique<engine::RetryingSettings>(folder + "/settings.db", 0.0);
    if (!store->Saving()) {
        std::fprintf(stderr, "child: the store did not open for writing\n");
        ::_exit(3);
    }
    engine::RetryingSettings* settings = store.get();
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
        if (frame == fillAt) {
            const std::string line = std::string(kFullMark) + "\n";
            if (::write(out, line.data(), line.size()) < 0 || !FillDisk(0)) ::_exit(5);
        }
        engine.Tick(kFrame);
        settings->Retry(frame * kFrame);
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
    int fills = 0;
};

// The store after a kill: intact, writable, holding every value of `set` (the last one the game
// had set of each key while its writes could succeed), and no growing key below the last kill's.
void CheckStore(Lane& lane, const std::map<std::string, int32_t>& set) {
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
    engine::StoreFault fault = engine::StoreFault::kOther;
    auto store = engine::SqliteSettings::Open(path, &error, &fault, 5000);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(fault, engine::StoreFault::kNone);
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
    // Never taken for a foreign file and moved aside.
    for (const auto& entry : std::filesystem::directory_iterator(lane.folder)) {
        EXPECT_EQ(entry.path().filename().string().find("not-a-database"), std::string::npos)
            << entry.path();
    }
}

// One run of the headless game: start it, fill its disk at frame `fillAt` (never when
// negative), kill it after `killAfter`, check the store.
void RunAndKill(Lane& lane, std::chrono::microseconds killAfter, int fillAt) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        PlayUntilKilled(lane.folder, pipeFds[1], fillAt);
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

    // The last value the game had set of every key, as it reported them, until the disk filled.
    std::map<std::string, int32_t> set;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line == kFullMark) {
            ++lane.fills;
            break;
        }
        const size_t space = line.find(' ');
        set[line.substr(0, space)] = std::stoi(line.substr(space + 1));
    }
    CheckStore(lane, set);
}

// Runs `share` runs of `run` in each of `lanes` lanes side by side (child processes that report
// failure through their exit code), each in its own data folder under `root`.
void RunLanes(const std::string& what, int runs, int lanes, const std::filesystem::path& root,
              const std::function<void(Lane&, std::mt19937&, int)>& laneRuns) {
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
        Lane lane{(root / ("lane" + std::to_string(l))).string(), {}, 0};
        std::filesystem::create_directories(lane.folder);
        std::mt19937 laneRandom(seed);
        laneRuns(lane, laneRandom, share);
        std::printf(
            "kill test (%s) lane %d: %d kills, %d with the disk filling, level index %d, "
            "coins %d, hammers %d\n",
            what.c_str(), l, share, lane.fills, lane.stored["LevelIndex"], lane.stored["Coin"],
            lane.stored["Hammer"]);
        std::fflush(stdout);
        if (lanes == 1) break;
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    for (const pid_t worker : workers) {
        int status = 0;
        ::waitpid(worker, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a lane failed";
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (!::testing::Test::HasFailure()) {
        std::printf("kill test (%s): %d runs killed, 0 faults\n", what.c_str(), runs);
    }
}

TEST(KillTest, EveryKillLeavesAnIntactStoreWithEverySetValueAndNoLostProgress) {
    const int runs = EnvInt("CLEARWAY_KILL_RUNS", 12);
    const int lanes = std::max(1, EnvInt("CLEARWAY_KILL_LANES", 1));
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("clearway-kill-" + std::to_string(::getpid()));
    RunLanes("headless game", runs, lanes, root, [](Lane& lane, std::mt19937& random, int share) {
        // From a kill during start-up (the first run's writes) to one a few levels in; the disk
        // fills in one run of four, at a frame from the first to a few levels in.
        std::uniform_int_distribution<int> killAfterUs(1'000, 400'000);
        std::uniform_int_distribution<int> fillFrame(0, 600);
        std::bernoulli_distribution fills(0.25);
        for (int run = 0; run < share && !::testing::Test::HasFailure(); ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            const int killAfter = killAfterUs(random);
            const int fillAt = fills(random) ? fillFrame(random) : -1;
            RunAndKill(lane, std::chrono::microseconds(killAfter), fillAt);
        }
    });
}

#ifdef CLEARWAY_DESKTOP_GAME
// One run of the desktop program: start it on `display` with the authoring keys on (a player's
// build ignores G), press G in its window every few frames (each press stores 200 coins), fill
// its disk at `fillAfter` (never when negative), kill it at `killAfter`, check the store.
// Returns the G presses sent.
int RunDesktopAndKill(Lane& lane, clearway::soak::VirtualDisplay& display,
                      std::chrono::milliseconds killAfter, std::chrono::milliseconds fillAfter) {
    const pid_t child = ::fork();
    EXPECT_GE(child, 0);
    if (child < 0) return 0;
    if (child == 0) {
        ::setenv("DISPLAY", display.name().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string data = lane.folder + "/data";
        ::execl(CLEARWAY_DESKTOP_GAME, CLEARWAY_DESKTOP_GAME, "--data-dir", data.c_str(),
                "--window", "270x480", "--authoring", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto start = std::chrono::steady_clock::now();
    bool filled = false;
    int presses = 0;
    for (auto now = start; now - start < killAfter; now = std::chrono::steady_clock::now()) {
        if (!filled && fillAfter.count() >= 0 && now - start >= fillAfter) {
            filled = true;
            EXPECT_TRUE(FillDisk(child));
            ++lane.fills;
        }
        if (display.PressKey("Clearway", 'g')) ++presses;
        ::usleep(30'000);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game ended by itself before the kill, status " << status;
    // What the program set is not reported from inside it: the store must be intact and
    // writable, and hold at least what the last kill left.
    Lane data{lane.folder + "/data", lane.stored, lane.fills};
    if (std::filesystem::exists(data.folder + "/settings.db")) {
        CheckStore(data, {});
        lane.stored = data.stored;
    }
    return presses;
}

TEST(KillTest, TheDesktopProgramKilledAtRandomKeepsAnIntactStoreAndNoLostProgress) {
    const int runs = EnvInt("CLEARWAY_KILL_RUNS", 3);
    const int lanes = std::max(1, EnvInt("CLEARWAY_KILL_LANES", 1));
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("clearway-kill-desktop-" + std::to_string(::getpid()));
    RunLanes("desktop program", runs, lanes, root, [](Lane& lane, std::mt19937& random, int share) {
        std::string error;
        auto display = clearway::soak::VirtualDisplay::Start(&error);
        ASSERT_NE(display, nullptr) << error;
        // From a kill before the window opens to one a few seconds into play.
        std::uniform_int_distribution<int> killAfterMs(50, 3000);
        std::bernoulli_distribution fills(0.25);
        int presses = 0;
        for (int run = 0; run < share && !::testing::Test::HasFailure(); ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            const int killAfter = killAfterMs(random);
            const int fillAfter =
                fills(random) ? std::uniform_int_distribution<int>(0, killAfter)(random) : -1;
            presses += RunDesktopAndKill(lane, *display, std::chrono::milliseconds(killAfter),
                                         std::chrono::milliseconds(fillAfter));
        }
        std::printf("kill test (desktop program): %d G presses sent\n", presses);
    });
}
#endif

}  // namespace
