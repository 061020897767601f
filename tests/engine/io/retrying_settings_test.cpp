// The desktop store when it does not open at start-up: held by another process, a full disk, a
// file that is not a database, another copy of the game. Changes are kept in memory and written
// once it opens, without ever replacing progress the session never saw.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FileWritesBlocked.h"
#include "TempDir.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/Log.h"
#include "engine/io/RetryingSettings.h"
#include "engine/io/SqliteSettings.h"

namespace engine {
namespace {

using iotest::FileWritesBlocked;
using iotest::TempDir;
using ::testing::HasSubstr;

constexpr const char* kBusyNotice =
    "Progress is not being saved: another program is using the save file";
constexpr const char* kFullNotice = "Progress is not being saved: the disk is full";
constexpr const char* kSavingAgain = "Progress is being saved again";

// "settings.db.not-a-database-YYYYMMDD-HHMMSS".
bool IsDatedAside(const std::string& name) {
    const std::string prefix = "settings.db.not-a-database-";
    if (name.rfind(prefix, 0) != 0 || name.size() != prefix.size() + 15) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const bool dash = i == prefix.size() + 8;
        if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

class RetryingSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.Valid());
        path_ = dir_.File("settings.db");
        Log::AddSink(log_);
    }
    void TearDown() override { Log::RemoveSink(log_); }

    // A store holding `values`, closed again.
    void Store(const std::vector<std::pair<std::string, int32_t>>& values) {
        std::string error;
        auto store = SqliteSettings::Open(path_, &error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInts(values);
        ASSERT_TRUE(store->Save().ok);
    }
    // What the file holds now, read by a second connection.
    std::unique_ptr<SqliteSettings> Reopen() {
        std::string error;
        auto store = SqliteSettings::Open(path_, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
    // An opener that fails with `fault` for its first `failures` calls, then opens the real
    // store; it notes when it was called.
    RetryingSettings::Opener FailingFirst(int failures, StoreFault fault) {
        return [this, failures, fault](const std::string& path, std::string* error, StoreFault* out,
                                       int busyMs) {
            calls_.push_back(now_);
            if (static_cast<int>(calls_.size()) <= failures) {
                *error = "held";
                *out = fault;
                return std::unique_ptr<SqliteSettings>();
            }
            return SqliteSettings::Open(path, error, out, busyMs);
        };
    }
    std::vector<std::string> Notices(RetryingSettings& settings) {
        std::vector<std::string> notices;
        while (auto notice = settings.TakeNotice()) notices.push_back(*notice);
        return notices;
    }
    // Retries every tenth of a second up to `until`.
    void RunUntil(RetryingSettings& settings, double until) {
        for (; now_ <= until + 1e-9; now_ += 0.1) settings.Retry(now_);
    }

    TempDir dir_;
    std::string path_;
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
    double now_ = 0.0;
    std::vector<double> calls_;
};

// A store held at start-up: nothing reads as progress and the loading waits; defaults the game
// fills in meanwhile never replace the player's values, and what the store lacks is added.
TEST_F(RetryingSettingsTest, AHeldStoreIsWaitedForAndThePlayersValuesStand) {
    Store({{"Coin", 5000}, {"Music", 0}, {"InitData", 1}});
    RetryingSettings settings(path_, now_, FailingFirst(4, StoreFault::kBusy));
    EXPECT_FALSE(settings.Loaded());
    EXPECT_FALSE(settings.Saving());
    EXPECT_FALSE(settings.HasKey("Coin"));
    // What a game that sees nothing does: fill in its defaults.
    settings.SetInt("Music", 1);
    settings.SetString("FirstDay", "169084800");
    EXPECT_EQ(settings.GetInt("Music"), 1);
    EXPECT_FALSE(settings.Save().ok);
    EXPECT_EQ(Notices(settings), std::vector<std::string>{kBusyNotice});

    RunUntil(settings, 1.9);
    EXPECT_FALSE(settings.Loaded());
    RunUntil(settings, 5.0);
    ASSERT_TRUE(settings.Saving());
    EXPECT_TRUE(settings.Loaded());
    // Tried at once, then after half a second, and at most a second apart while unread.
    ASSERT_EQ(calls_.size(), 5u);
    EXPECT_DOUBLE_EQ(calls_[0], 0.0);
    EXPECT_NEAR(calls_[1], 0.5, 1e-6);
    for (size_t i = 2; i < calls_.size(); ++i) {
        EXPECT_NEAR(calls_[i] - calls_[i - 1], 1.0, 1e-6) << i;
    }
    EXPECT_EQ(settings.GetInt("Coin"), 5000);
    EXPECT_EQ(settings.GetInt("Music"), 0);
    EXPECT_EQ(Notices(settings), std::vector<std::string>{kSavingAgain});

    settings.SetInt("Coin", 5200);
    EXPECT_TRUE(settings.Save().ok);
    auto file = Reopen();
    EXPECT_EQ(file->GetInt("Coin"), 5200);
    EXPECT_EQ(file->GetInt("Music"), 0);
    EXPECT_EQ(file->GetString("FirstDay"), "169084800");
}

// A store that stays unreadable does not hold the game for ever; one that opens after that is
// left as it is (the session's values were made on nothing), and keys it lacks are added.
TEST_F(RetryingSettingsTest, ProgressUnreadForTooLongIsPlayedWithoutAndNotOverwritten) {
    Store({{"Coin", 5000}});
    const int failures = static_cast<int>(RetryingSettings::kGiveUpUnreadSeconds) + 5;
    RetryingSettings settings(path_, now_, FailingFirst(failures, StoreFault::kBusy));
    RunUntil(settings, RetryingSettings::kGiveUpUnreadSeconds - 0.5);
    EXPECT_FALSE(settings.Loaded());
    RunUntil(settings, RetryingSettings::kGiveUpUnreadSeconds + 0.5);
    EXPECT_TRUE(settings.Loaded());
    settings.SetInts({{"Coin", 100}, {"InitData", 1}});
    RunUntil(settings, 200.0);
    ASSERT_TRUE(settings.Saving());
    EXPECT_EQ(settings.GetInt("Coin"), 5000);
    EXPECT_EQ(Reopen()->GetInt("InitData"), 1);
}

// The disk has no room at start-up (here every write fails): there is no progress to wait for,
// the session plays on memory, and once there is room everything it kept is written.
TEST_F(RetryingSettingsTest, ADiskFullAtStartIsRetriedAndWhatWasKeptIsWritten) {
    std::optional<RetryingSettings> settings;
    {
        FileWritesBlocked blocked;
        ASSERT_TRUE(blocked.ok());
        settings.emplace(path_, now_);
        EXPECT_FALSE(settings->Saving());
        EXPECT_TRUE(settings->Loaded());
        settings->SetInts({{"Coin", 100}, {"InitData", 1}});
        settings->SetString("FirstDay", "169084800");
        settings->SetInt("Gone", 1);
        settings->DeleteKey("Gone");
        RunUntil(*settings, 3.0);
        EXPECT_FALSE(settings->Saving());
    }
    EXPECT_EQ(Notices(*settings), std::vector<std::string>{kFullNotice});
    EXPECT_EQ(settings->GetInt("Coin"), 100);
    EXPECT_FALSE(settings->HasKey("Gone"));

    // The back-off has grown (0.5, 1, 2, 4 s ...): the next try comes within its step.
    RunUntil(*settings, 12.0);
    ASSERT_TRUE(settings->Saving());
    EXPECT_EQ(Notices(*settings), std::vector<std::string>{kSavingAgain});
    auto file = Reopen();
    EXPECT_EQ(file->GetInt("Coin"), 100);
    EXPECT_EQ(file->GetInt("InitData"), 1);
    EXPECT_EQ(file->GetString("FirstDay"), "169084800");
    EXPECT_FALSE(file->HasKey("Gone"));
}

// The disk fills while the game plays: the player is told once, the writes that failed are
// tried again with back-off, and once one goes through everything held is in the file.
TEST_F(RetryingSettingsTest, WritesThatFailWhilePlayingAreRetriedAndTold) {
    RetryingSettings settings(path_, now_);
    ASSERT_TRUE(settings.Saving());
    settings.SetInt("Coin", 100);
    {
        FileWritesBlocked blocked;
        ASSERT_TRUE(blocked.ok());
        settings.SetInt("Coin", 300);
        settings.SetString("FirstDay", "169084800");
        RunUntil(settings, 5.0);
        EXPECT_EQ(settings.GetInt("Coin"), 300);
    }
    // A file-size limit fails the write without saying the disk is full, as a full disk would.
    EXPECT_EQ(Notices(settings), std::vector<std::string>{"Progress is not being saved: the save "
                                                          "file cannot be written"});
    EXPECT_EQ(Reopen()->GetInt("Coin"), 100);

    // No change of the game's comes: the retry itself writes what was held.
    RunUntil(settings, 40.0);
    EXPECT_EQ(Notices(settings), std::vector<std::string>{kSavingAgain});
    auto file = Reopen();
    EXPECT_EQ(file->GetInt("Coin"), 300);
    EXPECT_EQ(file->GetString("FirstDay"), "169084800");
}

// A file that is not a database is never written over: it is kept under a dated name and a new
// store takes its place at once.
TEST_F(RetryingSettingsTest, AFileThatIsNotADatabaseIsMovedAsideAndANewStoreStarted) {
    const std::string text = "these are somebody's notes, not a database\n";
    std::ofstream(path_) << text;
    RetryingSettings settings(path_, now_);
    ASSERT_TRUE(settings.Saving());
    EXPECT_TRUE(settings.Loaded());
    EXPECT_EQ(Notices(settings), std::vector<std::string>{});

    const std::string aside = settings.MovedAside();
    EXPECT_TRUE(IsDatedAside(std::filesystem::path(aside).filename().string())) << aside;
    std::ifstream in(aside);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), text);
    ASSERT_EQ(log_->Count("Settings: " + path_ + " is not a database; it is kept as " + aside +
                          " and a new store is started"),
              1u);

    settings.SetInt("Coin", 100);
    EXPECT_EQ(Reopen()->GetInt("Coin"), 100);
}

// A second copy of the game reads the progress but keeps its changes in memory for good: taking
// the store over when the first copy quits would write its older view over the newer one.
TEST_F(RetryingSettingsTest, ASecondCopyReadsButNeverTakesTheStoreOver) {
    std::string error;
    auto first = SqliteSettings::Open(path_, &error);
    ASSERT_NE(first, nullptr) << error;
    first->SetInt("Coin", 700);
    RetryingSettings second(path_, now_, FailingFirst(0, StoreFault::kNone));
    EXPECT_TRUE(second.Loaded());
    EXPECT_FALSE(second.Saving());
    EXPECT_EQ(second.GetInt("Coin"), 700);
    EXPECT_EQ(Notices(second),
              std::vector<std::string>{"Progress is not being saved: another copy of the game "
                                       "is running"});
    second.SetInt("Coin", 900);
    EXPECT_EQ(second.GetInt("Coin"), 900);
    first->SetInt("Coin", 800);
    first.reset();
    RunUntil(second, 100.0);
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_FALSE(second.Saving());
    EXPECT_EQ(Reopen()->GetInt("Coin"), 800);
}

// A real lock held longer than the first try waits: the store opens on a later try with the
// progress it held.
TEST_F(RetryingSettingsTest, AStoreLockedByAnotherProcessOpensOnALaterTry) {
    Store({{"Coin", 5000}, {"InitData", 1}});
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        const int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                                    nullptr, nullptr);
        const char held = rc == SQLITE_OK ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::usleep(static_cast<useconds_t>(RetryingSettings::kFirstBusyMs + 1000) * 1000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    RetryingSettings settings(path_, seconds());
    EXPECT_FALSE(settings.Loaded());
    EXPECT_EQ(Notices(settings), std::vector<std::string>{kBusyNotice});
    while (!settings.Saving() && seconds() < 20.0) {
        settings.Retry(seconds());
        ::usleep(20'000);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(settings.Saving());
    EXPECT_EQ(settings.GetInt("Coin"), 5000);
    EXPECT_EQ(Notices(settings), std::vector<std::string>{kSavingAgain});
}

}  // namespace
}  // namespace engine
