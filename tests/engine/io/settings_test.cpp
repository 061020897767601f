/*
 * Runs the same Settings checks against the in-memory and the SQLite backend, then tests what the
 * SQLite store adds: the write-ahead log, failed writes, locks held by others, read-only media and
 * error messages. Typed tests get a backend from their fixture, while the SQLite tests open the
 * file themselves, often twice, since a second store on the same path shows what really reached
 * the disk. A store still open makes the next one on that path read-only, so tests that want a
 * writer close the first before reopening. Some tests fork a child process to stage a kill or a
 * held lock. The last part checks how the data folder is chosen from the environment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FileWritesBlocked.h"
#include "TempDir.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/Log.h"
#include "engine/io/MemorySettings.h"
#include "engine/io/SettingsPaths.h"
#include "engine/io/SqliteSettings.h"
#include "engine/io/TextFile.h"

namespace engine {
namespace {

using iotest::FileWritesBlocked;
using iotest::TempDir;
using ::testing::HasSubstr;

// Keys come from outside (level names, ids from services), so none of these may be mangled:
// quotes and SQL, LIKE wildcards, parameter markers, a NUL inside, case and space differences.
const std::vector<std::string> kTrickyKeys = {
    "",
    "plain",
    "it's",
    "say \"hi\"",
    "'); DROP TABLE settings; --",
    "%",
    "_",
    "a%b_c",
    "?1",
    ":name",
    "back\\slash",
    "two\nlines",
    std::string("nul\0inside", 10),
    "nul",
    "Key",
    "key",
    " key ",
    "ключ",
};

// Tricky key i holds an int or a string, alternately, so both kinds go through the same keys.
void SetTrickyValues(Settings& settings) {
    for (size_t i = 0; i < kTrickyKeys.size(); ++i) {
        if (i % 2 == 0) {
            // The value depends on the index, so two keys folded into one would show: index 0
            // stores -7, index 2 stores 1993.
            settings.SetInt(kTrickyKeys[i], static_cast<int32_t>(i) * 1000 - 7);
        } else {
            settings.SetString(kTrickyKeys[i], "value of " + kTrickyKeys[i]);
        }
    }
}

// Expects SetTrickyValues to have run on the same store or file before. A failed ASSERT here
// leaves only this helper; the calling test goes on.
void ExpectTrickyValues(const Settings& settings) {
    for (size_t i = 0; i < kTrickyKeys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        ASSERT_TRUE(settings.HasKey(kTrickyKeys[i]));
        if (i % 2 == 0) {
            // The fallback 1 never equals i * 1000 - 7, so a value that was lost cannot pass as
            // one that was read.
            EXPECT_EQ(settings.GetInt(kTrickyKeys[i], 1), static_cast<int32_t>(i) * 1000 - 7);
        } else {
            EXPECT_EQ(settings.GetString(kTrickyKeys[i]), "value of " + kTrickyKeys[i]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// What every backend must agree on.

struct MemoryBackend {
    static std::unique_ptr<Settings> Make(const TempDir&) {
        return std::make_unique<MemorySettings>();
    }
};

// Opens a real file in the test's own folder. A failed open records the SQLite message here and
// returns null, which the fixture's SetUp then turns into a stop.
struct SqliteBackend {
    static std::unique_ptr<Settings> Make(const TempDir& dir) {
        std::string error;
        auto settings = SqliteSettings::Open(dir.File("settings.db"), &error);
        EXPECT_NE(settings, nullptr) << error;
        return settings;
    }
};

// Each TYPED_TEST gets a fresh fixture, so no values carry over from one test or backend to the
// next.
template <typename Backend>
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.Valid());
        settings_ = Backend::Make(dir_);
        ASSERT_NE(settings_, nullptr);
    }

    // Declared before settings_ because members are destroyed in reverse order: the store closes
    // its file before the folder object goes away.
    TempDir dir_;
    std::unique_ptr<Settings> settings_;
};

// Gives the typed suites readable names in place of the default index. Any type other than
// MemoryBackend is called "Sqlite", so a third backend needs its own case here.
struct BackendNames {
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(SettingsTest, Backends, BackendNames);

TYPED_TEST(SettingsTest, AbsentKeyReadsZeroEmptyOrTheFallback) {
    // The fixture is a template base, so its members are found only through this->.
    Settings& s = *this->settings_;
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_EQ(s.GetString("missing"), "");
    EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
}

TYPED_TEST(SettingsTest, EachKeyHoldsTheTypeOfItsLastSet) {
    Settings& s = *this->settings_;
    s.SetInt("number", 5);
    s.SetString("text", "hello");
    EXPECT_TRUE(s.HasKey("number"));
    EXPECT_TRUE(s.HasKey("text"));
    // Fallbacks differ from the stored values on purpose. Asking for the wrong type behaves as if
    // the key were absent, giving the fallback, or zero or empty without one, although HasKey
    // still says true.
    EXPECT_EQ(s.GetInt("number", -1), 5);
    EXPECT_EQ(s.GetString("number", "fb"), "fb");
    EXPECT_EQ(s.GetString("number"), "");
    EXPECT_EQ(s.GetString("text", "fb"), "hello");
    EXPECT_EQ(s.GetInt("text", -1), -1);
    EXPECT_EQ(s.GetInt("text"), 0);

    // Overwriting with the other type replaces the value; the old one is gone.
    s.SetString("number", "five");
    EXPECT_EQ(s.GetInt("number", -1), -1);
    EXPECT_EQ(s.GetString("number"), "five");
    s.SetInt("number", 6);
    EXPECT_EQ(s.GetString("number", "fb"), "fb");
    EXPECT_EQ(s.GetInt("number"), 6);
}

TYPED_TEST(SettingsTest, KeepsEdgeValuesExactly) {
    Settings& s = *this->settings_;
    s.SetInt("min", std::numeric_limits<int32_t>::min());
    s.SetInt("max", std::numeric_limits<int32_t>::max());
    s.SetInt("zero", 0);
    s.SetString("empty", "");
    // The length 4 is given because a plain C string would end at the NUL. The bytes are 'a', NUL,
    // 'b' and 0xff, the last of which is not valid UTF-8, so the value must be kept as bytes and
    // not as checked text.
    s.SetString("binary", std::string("a\0b\xff", 4));

    EXPECT_EQ(s.GetInt("min", 1), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s.GetInt("max", 1), std::numeric_limits<int32_t>::max());
    // A stored zero or empty string is a value, not an absence: no fallback.
    EXPECT_EQ(s.GetInt("zero", 1), 0);
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "fallback"), "");
    EXPECT_EQ(s.GetString("binary"), std::string("a\0b\xff", 4));
}

TYPED_TEST(SettingsTest, DeleteKeyAndDeleteAll) {
    Settings& s = *this->settings_;
    s.SetInt("a", 1);
    s.SetString("b", "two");
    s.SetInt("c", 3);

    s.DeleteKey("a");
    // Deleting a key that was never set must do nothing and leave the other keys alone.
    s.DeleteKey("never set");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", -1), -1);
    EXPECT_EQ(s.GetString("b"), "two");

    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    // Clearing must leave the store usable, and a key that was cleared can be set again.
    s.SetInt("c", 4);
    EXPECT_EQ(s.GetInt("c"), 4);
}

TYPED_TEST(SettingsTest, KeysAreKeptVerbatim) {
    SetTrickyValues(*this->settings_);
    ExpectTrickyValues(*this->settings_);
}

TYPED_TEST(SettingsTest, SaveSucceedsAndKeepsValues) {
    Settings& s = *this->settings_;
    s.SetInt("a", 1);
    const SaveResult result = s.Save();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(s.GetInt("a"), 1);
}

// The failure set by FailSaves lasts until SucceedSaves, over as many saves as come between. Sets
// still work meanwhile, so the value changed from 30 to 31 during the failure is the one that
// remains.
TEST(MemorySettingsTest, FailedSaveReportsTheMessageAndLosesNothing) {
    MemorySettings settings;
    settings.SetInt("coins", 30);
    settings.FailSaves("disk full");

    const SaveResult failed = settings.Save();
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message, "disk full");
    EXPECT_EQ(settings.GetInt("coins"), 30);
    settings.SetInt("coins", 31);
    EXPECT_FALSE(settings.Save().ok);

    settings.SucceedSaves();
    EXPECT_TRUE(settings.Save().ok);
    EXPECT_EQ(settings.GetInt("coins"), 31);
    // Failed saves count too: two that failed and one that succeeded make 3.
    EXPECT_EQ(settings.SaveCount(), 3);
}

// ---------------------------------------------------------------------------------------------
// The SQLite file.

class SqliteSettingsTest : public ::testing::Test {
protected:
    // The path is only chosen here; no store exists until a test opens one. The sink is added
    // first so that warnings from opening are captured as well.
    void SetUp() override {
        ASSERT_TRUE(dir_.Valid());
        path_ = dir_.File("settings.db");
        Log::AddSink(log_);
    }
    // The log is shared by the whole process, so the sink has to come out again or it would go on
    // collecting lines from later tests.
    void TearDown() override { Log::RemoveSink(log_); }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. The result can
    // therefore be null, and callers check it before use.
    std::unique_ptr<SqliteSettings> Open(const std::string& path) {
        std::string error;
        auto settings = SqliteSettings::Open(path, &error);
        EXPECT_NE(settings, nullptr) << error;
        return settings;
    }
    std::unique_ptr<SqliteSettings> Open() { return Open(path_); }

    TempDir dir_;
    std::string path_;
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

// No Save is called: closing the store at the end of each block has to be enough. The blocks also
// keep the stores from overlapping, as a second one opened beside the first would be read-only and
// log a warning, failing the empty-log check at the end.
TEST_F(SqliteSettingsTest, EveryKindOfChangeSurvivesClosingAndReopening) {
    {
        auto settings = Open();
        ASSERT_NE(settings, nullptr);
        SetTrickyValues(*settings);
        settings->SetInt("to string", 1);
        settings->SetString("to string", "now text");
        settings->SetString("to int", "was text");
        settings->SetInt("to int", -5);
        settings->SetInt("deleted", 9);
        settings->DeleteKey("deleted");
    }
    {
        auto settings = Open();
        ASSERT_NE(settings, nullptr);
        ExpectTrickyValues(*settings);
        EXPECT_EQ(settings->GetString("to string"), "now text");
        EXPECT_EQ(settings->GetInt("to string", -1), -1);
        EXPECT_EQ(settings->GetInt("to int"), -5);
        EXPECT_EQ(settings->GetString("to int", "fb"), "fb");
        EXPECT_FALSE(settings->HasKey("deleted"));

        settings->DeleteAll();
        settings->SetInt("after clear", 1);
    }
    auto settings = Open();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetInt("after clear"), 1);
    for (const std::string& key : kTrickyKeys) EXPECT_FALSE(settings->HasKey(key));
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(SqliteSettingsTest, ValueSetJustBeforeSigkillIsThereAfterReopening) {
    {
        auto settings = Open();
        ASSERT_NE(settings, nullptr);
        settings->SetInt("old", 1);
    }
    // Empties the stdio buffers before the fork, so the child does not inherit pending output that
    // could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child reports through its exit status, since a gtest failure recorded here would stay in
    // its own copy of the memory. It leaves with _exit to skip the exit handlers inherited from
    // the parent. Status 1 means the store did not open, 2 that the kill had no effect; both fail
    // the parent's signal check.
    if (child == 0) {
        std::string error;
        auto settings = SqliteSettings::Open(path_, &error);
        if (!settings) _exit(1);
        settings->SetInt("level", 42);
        settings->SetString("name", "Ada");
        settings->DeleteKey("old");
        // SIGKILL cannot be caught, so no destructor runs and the store is never closed or
        // checkpointed.
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child did not die by SIGKILL; wait status " << status;

    // The kill left the changes in the write-ahead log only; reopening must recover them.
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(path_ + "-wal", ec), 0u) << ec.message();
    auto settings = Open();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetInt("level"), 42);
    EXPECT_EQ(settings->GetString("name"), "Ada");
    EXPECT_FALSE(settings->HasKey("old"));
}

TEST_F(SqliteSettingsTest, SaveMovesTheLogIntoTheDatabaseFile) {
    auto settings = Open();
    ASSERT_NE(settings, nullptr);
    settings->SetInt("stars", 3);

    // A copy of the database file alone (as a power cut could leave it, log lost) shows what
    // has been checkpointed into it.
    auto databaseFileHas = [&](const std::string& key) {
        // Both calls use the same copy name, so what the earlier call left has to go first:
        // copy_file fails on an existing target, and an old log beside the new copy could be read
        // along with it.
        const std::string copy = dir_.File("copy.db");
        std::filesystem::remove(copy);
        std::filesystem::remove(copy + "-wal");
        std::filesystem::copy_file(path_, copy);
        auto reader = Open(copy);
        // A copy that does not open counts as not having the key; Open has already recorded the
        // failure.
        return reader && reader->HasKey(key);
    };
    EXPECT_FALSE(databaseFileHas("stars")) << "the set should sit in the log until Save()";
    const SaveResult result = settings->Save();
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(databaseFileHas("stars"));
}

// Follows three changes through a failure: an added key, a changed one and a deleted one. Memory
// takes each at once, the file takes none, and the first write that works afterwards must carry
// all three. "kept" was written before and shows that untouched values survive.
TEST_F(SqliteSettingsTest, FailedWritesAreReportedKeptInMemoryAndWrittenLater) {
    auto settings = Open();
    ASSERT_NE(settings, nullptr);
    settings->SetInt("kept", 1);
    settings->SetString("changed", "before");
    settings->SetInt("deleted", 3);

    SaveResult result;
    {
        // Writes fail until this object leaves the block, so the Save has to be inside it too.
        FileWritesBlocked blocked;
        ASSERT_TRUE(blocked.ok());
        settings->SetInt("added", 2);
        settings->SetString("changed", "after");
        settings->DeleteKey("deleted");
        result = settings->Save();
    }
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message, HasSubstr(path_));
    // The expected text is taken from SQLite itself, so the check does not depend on the wording
    // of the linked library.
    EXPECT_THAT(result.message, HasSubstr(sqlite3_errstr(SQLITE_IOERR)));

    EXPECT_EQ(settings->GetInt("kept"), 1);
    EXPECT_EQ(settings->GetInt("added"), 2);
    EXPECT_EQ(settings->GetString("changed"), "after");
    EXPECT_FALSE(settings->HasKey("deleted"));

    // The lines are copied before the file is opened a second time below, because that open logs a
    // warning of its own. Three changes give three lines, so the failed Save adds none.
    const std::vector<LogLine> lines = log_->Lines();
    EXPECT_EQ(lines.size(), 3u) << "one warning per failed write";
    for (const LogLine& line : lines) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_THAT(line.text, HasSubstr(sqlite3_errstr(SQLITE_IOERR)));
    }
    {
        // The failure was real: the file still has the old state.
        auto file = Open();
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(file->HasKey("added"));
        EXPECT_EQ(file->GetString("changed"), "before");
        EXPECT_TRUE(file->HasKey("deleted"));
    }

    // With the disk back, the next write stores every change held in memory, even when it sets
    // a value memory already has.
    settings->SetInt("added", 2);
    {
        auto file = Open();
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetInt("added"), 2);
        EXPECT_EQ(file->GetString("changed"), "after");
        EXPECT_FALSE(file->HasKey("deleted"));
        EXPECT_EQ(file->GetInt("kept"), 1);
    }
    result = settings->Save();
    EXPECT_TRUE(result.ok) << result.message;
}

// Values set together are written in one transaction: all of them reach the file or none.
TEST_F(SqliteSettingsTest, SetIntsWritesAllOrNothingInOneTransaction) {
    auto settings = Open();
    ASSERT_NE(settings, nullptr);
    const std::vector<std::pair<std::string, int32_t>> firstRun = {
        {"Coin", 100}, {"Shop0", 1}, {"InitData", 1}, {"Hammer", 3}, {"Bomb", 3}};
    {
        FileWritesBlocked blocked;
        ASSERT_TRUE(blocked.ok());
        // Memory takes all five values although the write fails. Five separate writes would have
        // logged five warnings, which is how the single line checked next shows one transaction.
        settings->SetInts(firstRun);
    }
    // One write was tried, and it failed as a whole.
    EXPECT_EQ(log_->Lines().size(), 1u);
    {
        auto file = Open();
        ASSERT_NE(file, nullptr);
        for (const auto& [key, value] : firstRun) EXPECT_FALSE(file->HasKey(key)) << key;
    }
    for (const auto& [key, value] : firstRun) EXPECT_EQ(settings->GetInt(key), value) << key;

    settings->SetInts({{"Coin", 100}});  // unchanged, but the held changes go with it
    auto file = Open();
    ASSERT_NE(file, nullptr);
    for (const auto& [key, value] : firstRun) EXPECT_EQ(file->GetInt(key), value) << key;
}

TEST_F(SqliteSettingsTest, FailedDeleteAllIsNotUndoneByLaterWrites) {
    auto settings = Open();
    ASSERT_NE(settings, nullptr);
    settings->SetInt("old", 1);
    {
        FileWritesBlocked blocked;
        ASSERT_TRUE(blocked.ok());
        // The clear itself is the write that fails. Memory is empty afterwards, but the file still
        // holds "old", so the store must remember that a clear is due and not just write "new"
        // later; otherwise "old" would come back on reopening.
        settings->DeleteAll();
    }
    settings->SetInt("new", 2);
    ASSERT_TRUE(settings->Save().ok);
    settings.reset();

    auto file = Open();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->HasKey("old"));
    EXPECT_EQ(file->GetInt("new"), 2);
}

TEST_F(SqliteSettingsTest, SaveReportsACheckpointBlockedByAnotherReader) {
    auto settings = Open();
    ASSERT_NE(settings, nullptr);
    settings->SetInt("a", 1);

    // Another connection in the middle of a read keeps an old snapshot, which the checkpoint
    // may not overwrite.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // BEGIN alone takes no snapshot in SQLite; the SELECT does, and the open transaction then
    // holds it.
    ASSERT_EQ(
        sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM settings;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // In write-ahead mode a reader does not block a writer, so this set goes into the log after
    // the reader's snapshot. It is the checkpoint in Save that cannot finish.
    settings->SetInt("b", 2);
    const SaveResult blocked = settings->Save();
    // The reader lets go before the checks, so the second Save below finds nothing in its way.
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(reader);

    EXPECT_FALSE(blocked.ok);
    EXPECT_THAT(blocked.message, HasSubstr(path_));
    EXPECT_THAT(blocked.message, HasSubstr(sqlite3_errstr(SQLITE_BUSY)));
    EXPECT_EQ(settings->GetInt("b"), 2);

    const SaveResult retried = settings->Save();
    EXPECT_TRUE(retried.ok) << retried.message;
}

// Another process holds the store when the game starts (here with an exclusive lock for half a
// second): opening waits for it instead of sending the whole session to memory.
TEST_F(SqliteSettingsTest, OpenWaitsForAnotherProcessThatHoldsTheStore) {
    {
        auto settings = Open();
        ASSERT_NE(settings, nullptr);
        settings->SetInt("LevelIndex", 7);
    }
    // The child sends one byte through this pipe once it holds the lock. Without it the parent
    // might open the store first and the test would pass without any waiting.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        // With a write-ahead log, BEGIN EXCLUSIVE by itself still lets readers in. The exclusive
        // locking mode, set before the file is first touched, keeps other connections out
        // altogether.
        const int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                                    nullptr, nullptr);
        // An 'n' tells the parent that the lock was not obtained, so the test stops there and does
        // not measure an open that had nothing to wait for.
        const char held = rc == SQLITE_OK ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::usleep(500'000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child has written its byte.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    // Called while the child sleeps with the lock, so it has to wait about half a second before it
    // can return a store.
    auto settings = Open();
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked after the child is collected, so a failed open does not leave it behind as a zombie.
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetInt("LevelIndex"), 7);
    // A passing lock must not be taken for a second copy of the game: the store is writable once
    // the lock is gone.
    EXPECT_FALSE(settings->ReadOnly());
    settings->SetInt("LevelIndex", 8);
    EXPECT_TRUE(settings->Save().ok);
    ::close(ready[0]);
    ::close(ready[1]);
}

// A second copy of the game on the same data folder reads the progress but does not write it,
// so it cannot undo what the first copy stores with its own older values.
TEST_F(SqliteSettingsTest, ASecondCopyReadsTheStoreButKeepsItsChangesInMemory) {
    auto first = Open();
    ASSERT_NE(first, nullptr);
    first->SetInt("LevelIndex", 4);
    auto second = Open();
    ASSERT_NE(second, nullptr);
    // The first store to open is the writer, even though both are in the same process here.
    EXPECT_FALSE(first->ReadOnly());
    EXPECT_TRUE(second->ReadOnly());
    EXPECT_EQ(second->GetInt("LevelIndex"), 4);
    ASSERT_EQ(log_->Lines().size(), 1u);
    EXPECT_THAT(log_->Lines()[0].text, HasSubstr("another copy of the game is using " + path_));

    first->SetInt("LevelIndex", 5);
    second->SetInt("LevelIndex", 4);  // its older view of the progress
    second->SetInt("Coin", 999);
    EXPECT_EQ(second->GetInt("Coin"), 999);
    // A copy that keeps its changes in memory must not report them as saved.
    EXPECT_FALSE(second->Save().ok);
    // The first copy closes before the second, which leaves the second alone with the file. Its 4
    // and its 999 must still not be written as it closes, so the file ends with LevelIndex 5 and
    // no Coin.
    first.reset();
    second.reset();
    auto after = Open();
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->ReadOnly());
    EXPECT_EQ(after->GetInt("LevelIndex"), 5);
    EXPECT_FALSE(after->HasKey("Coin"));
}

// An intact store on a medium that cannot be written (here a folder and file marked immutable,
// which even root cannot write) is read; the session's changes stay in memory.
TEST_F(SqliteSettingsTest, AnIntactStoreOnAReadOnlyMediumIsRead) {
    {
        auto settings = Open();
        ASSERT_NE(settings, nullptr);
        settings->SetInt("LevelIndex", 12);
        settings->SetString("FirstDay", "169084800");
        ASSERT_TRUE(settings->Save().ok);
    }
    // The folder is marked as well as the file, since otherwise SQLite could still create its log
    // and index files next to the store.
    const std::string folder = dir_.Path().string();
    const std::string mark = "chattr +i '" + path_ + "' '" + folder + "' 2>/dev/null";
    // Setting the mark needs a privilege and a file system that supports it, so without them the
    // test is skipped and not failed.
    if (std::system(mark.c_str()) != 0) GTEST_SKIP() << "chattr +i is not available here";
    // Takes the mark off however the test ends, including an early return from an ASSERT; a marked
    // folder could not be deleted. The store is declared later and so is destroyed first, which
    // means it also closes while the medium is still read-only.
    struct Unmark {
        std::string command;
        ~Unmark() { (void)!std::system(command.c_str()); }
    } unmark{"chattr -i '" + path_ + "' '" + folder + "'"};

    std::string error;
    auto settings = SqliteSettings::Open(path_, &error);
    ASSERT_NE(settings, nullptr) << error;
    EXPECT_TRUE(settings->ReadOnly());
    EXPECT_EQ(settings->GetInt("LevelIndex"), 12);
    EXPECT_EQ(settings->GetString("FirstDay"), "169084800");
    settings->SetInt("LevelIndex", 13);
    EXPECT_EQ(settings->GetInt("LevelIndex"), 13);
    const SaveResult saved = settings->Save();
    EXPECT_FALSE(saved.ok);
    EXPECT_THAT(saved.message, HasSubstr(path_));
    // One warning when opened, none per write.
    ASSERT_EQ(log_->Lines().size(), 1u);
    EXPECT_THAT(log_->Lines()[0].text, HasSubstr("cannot be written"));
}

// A game killed after its last writes leaves them in the write-ahead log; on a read-only medium
// that also lost the log's index (-shm), the store still reads as last committed.
TEST_F(SqliteSettingsTest, AReadOnlyStoreWithALogAndNoIndexReadsTheLatestCommit) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto settings = SqliteSettings::Open(path_, &error);
        if (!settings) ::_exit(1);
        settings->SetInt("LevelIndex", 12);
        settings->SetInt("Coin", 100);
        // Moves the first values into the database file, so file and log differ from here on: the
        // file holds level 12 and 100 coins, while 13, 5000 and FirstDay are in the log alone. A
        // reader that ignored the log would return 12.
        if (!settings->Save().ok) ::_exit(1);
        settings->SetInts({{"LevelIndex", 13}, {"Coin", 5000}});
        settings->SetString("FirstDay", "169084800");
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(path_ + "-wal"));
    // The index can be rebuilt from the log, but doing so normally means creating this file, which
    // the marked folder will not allow.
    std::filesystem::remove(path_ + "-shm");

    const std::string folder = dir_.Path().string();
    // The log is marked too, so opening can neither replay it into the database nor truncate it.
    const std::string files = "'" + path_ + "' '" + path_ + "-wal' '" + folder + "'";
    if (std::system(("chattr +i " + files + " 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "chattr +i is not available here";
    }
    struct Unmark {
        std::string command;
        ~Unmark() { (void)!std::system(command.c_str()); }
    } unmark{"chattr -i " + files};

    std::string error;
    auto settings = SqliteSettings::Open(path_, &error);
    ASSERT_NE(settings, nullptr) << error;
    EXPECT_TRUE(settings->ReadOnly());
    EXPECT_EQ(settings->GetInt("LevelIndex"), 13);
    EXPECT_EQ(settings->GetInt("Coin"), 5000);
    EXPECT_EQ(settings->GetString("FirstDay"), "169084800");
    // Nothing was written beside the store.
    EXPECT_FALSE(std::filesystem::exists(path_ + "-shm"));
    // Closed before the folder is listed, so that what remains is what the store leaves behind,
    // not what it uses while open.
    settings.reset();
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
        EXPECT_NE(entry.path().filename().string().find("settings.db"), std::string::npos)
            << entry.path();
    }
}

// Three levels of folders are missing here. The second open shows that folders which already exist
// are accepted too.
TEST_F(SqliteSettingsTest, OpenCreatesMissingFolders) {
    const std::string path = dir_.File("a/b/c/settings.db");
    {
        auto settings = Open(path);
        ASSERT_NE(settings, nullptr);
        settings->SetInt("x", 1);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    auto settings = Open(path);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetInt("x"), 1);
}

TEST_F(SqliteSettingsTest, OpenFailsWithAMessageNamingThePathAndReason) {
    // A plain file named like a folder: creating "plain/settings.db" then fails with the system's
    // "Not a directory".
    std::ofstream(dir_.File("plain")) << "a plain file";
    const std::string notADatabase = "hello, this is a text file and not a database at all\n";
    std::ofstream(dir_.File("notes.db")) << notADatabase;

    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        // The folder cannot be created: a file is in the way.
        {dir_.File("plain/settings.db"), "Not a directory"},
        {dir_.Path().string(), "unable to open database file"},
        {dir_.File("notes.db"), "file is not a database"},
        {"", "empty"},
    };
    // Each failure must give a null store and a message with both the path and the reason, since
    // the message is what the caller has to show or log.
    for (const Case& c : cases) {
        SCOPED_TRACE("path \"" + c.path + "\"");
        std::string error;
        EXPECT_EQ(SqliteSettings::Open(c.path, &error), nullptr);
        EXPECT_THAT(error, HasSubstr(c.path));
        EXPECT_THAT(error, HasSubstr(c.reason));
    }

    // A file that is not ours is left as it was.
    std::string text;
    // Open itself must only refuse such a file. Moving it aside under a dated name is done by
    // RetryingSettings, which can then start a new store.
    ASSERT_TRUE(TextFile::ReadAll(dir_.File("notes.db"), &text, nullptr));
    EXPECT_EQ(text, notADatabase);
}

// ---------------------------------------------------------------------------------------------
// Where the file lives.

class DefaultDataDirTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so both variables go back to their earlier
    // state, including being unset, before another test runs.
    void TearDown() override {
        Put("XDG_DATA_HOME", savedXdg_);
        Put("HOME", savedHome_);
    }
    // Tells an unset variable (nullopt) from one set to an empty text. The value is copied because
    // a later setenv may invalidate the pointer getenv returned.
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // Read while the fixture is being constructed, so before the test body changes either
    // variable.
    const std::optional<std::string> savedXdg_ = Get("XDG_DATA_HOME");
    const std::optional<std::string> savedHome_ = Get("HOME");
};

TEST_F(DefaultDataDirTest, PrefersAnAbsoluteXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME. An absolute
    // one is used as it is, with the game's folder name added.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/clearway"},
        {std::nullopt, "/home/ada/.local/share/clearway"},
        {"", "/home/ada/.local/share/clearway"},
        {"relative/dir", "/home/ada/.local/share/clearway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg.value_or("(unset)"));
        Put("XDG_DATA_HOME", c.xdg);
        // HOME is set for every case, so the first one also shows that XDG_DATA_HOME wins when
        // both could be used.
        Put("HOME", "/home/ada");
        EXPECT_EQ(DefaultDataDir(), c.expected);
    }
}

}  // namespace
}  // namespace engine
