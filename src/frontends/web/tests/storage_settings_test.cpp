/*
 * Checks how settings and a line journal are kept in a page's key-value storage, using a map in
 * memory that can be told to refuse writes. The settings tests compare three views: what the
 * settings object answers, what the map holds, and what a second object reads after opening the
 * same map. A log sink, attached for the length of each of those tests, shows which problems were
 * reported and how often. Refusal is switched on and off in mid-test, so the order of writes
 * around the switch is what those tests are about.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/CaptureLogSink.h"
#include "engine/io/Log.h"
#include "frontends/web/StorageJournal.h"
#include "frontends/web/StorageSettings.h"

namespace frontend {
namespace {

using ::testing::HasSubstr;

// A page's local storage in memory, which can be made to refuse every write as a full or
// switched-off storage does.
class FakeStorage : public KeyValueStorage {
public:
    // Keys come back with the prefix still on them. An empty prefix matches every entry.
    std::map<std::string, std::string> Entries(const std::string& prefix) const override {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : items)
            if (key.compare(0, prefix.size(), prefix) == 0) out.emplace(key, value);
        return out;
    }
    // A refused write leaves the map as it was; a successful one does not touch the error text.
    bool Set(const std::string& key, const std::string& value, std::string* error) override {
        if (refuse) return Refuse(error);
        items[key] = value;
        return true;
    }
    // Removing a key that is not there succeeds as well.
    bool Remove(const std::string& key, std::string* error) override {
        if (refuse) return Refuse(error);
        items.erase(key);
        return true;
    }

    // Open to the tests, which plant raw entries and read the stored text without going through
    // the class under test.
    std::map<std::string, std::string> items;
    bool refuse = false;

private:
    // The error pointer may be null. The tests look for the name at the start of this text in save
    // results, log lines and journal errors, to see that the storage's own reason is passed on.
    static bool Refuse(std::string* error) {
        if (error) *error = "QuotaExceededError: the quota has been exceeded";
        return false;
    }
};

// The test framework builds a new fixture for each test, so storage and log start empty.
class StorageSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::AddSink(log_); }
    // The log's list of sinks outlives the fixture, so what SetUp added has to be taken off again.
    void TearDown() override { engine::Log::RemoveSink(log_); }

    // A fresh game on the same storage, as after a reload of the page.
    std::unique_ptr<StorageSettings> Open() { return std::make_unique<StorageSettings>(storage_); }

    // Shared with the settings objects, so the entries outlast any one of them and a second Open
    // finds them.
    std::shared_ptr<FakeStorage> storage_ = std::make_shared<FakeStorage>();
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
};

// The stored key is the name behind "clearway:", and the value starts with i: or s: for its type.
// That tag keeps an empty string, stored as "s:", apart from a missing key.
TEST_F(StorageSettingsTest, StoresEachKeyInItsDocumentedForm) {
    auto s = Open();
    s->SetInt("Coin", 250);
    s->SetInt("Negative", -7);
    s->SetString("BlockSkin", "0,1");
    s->SetString("Empty", "");
    EXPECT_EQ(storage_->items, (std::map<std::string, std::string>{
                                   {"clearway:Coin", "i:250"},
                                   {"clearway:Negative", "i:-7"},
                                   {"clearway:BlockSkin", "s:0,1"},
                                   {"clearway:Empty", "s:"},
                               }));
    s->DeleteKey("Coin");
    EXPECT_EQ(storage_->items.count("clearway:Coin"), 0u);
}

TEST_F(StorageSettingsTest, EveryKindOfValueSurvivesAReload) {
    // Awkward keys: empty, with a quote, a line end, a nul byte, non-Latin letters, and the
    // separator or type tag used by the stored form. The nul key needs its length of 6 spelled
    // out, or the string would end after "nul".
    const std::vector<std::string> keys = {
        "", "plain", "it's", "two\nlines", std::string("nul\0in", 6), "ключ", "a:b", "i:"};
    {
        auto s = Open();
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i % 2 == 0) {
                // Even positions hold numbers and odd ones strings. Position 0 gives -7 and
                // position 2 gives 1993, so none equals the fallback of 1 used when reading back.
                s->SetInt(keys[i], static_cast<int32_t>(i) * 1000 - 7);
            } else {
                s->SetString(keys[i], "value: " + keys[i] + "\n");
            }
        }
        s->SetInt("min", std::numeric_limits<int32_t>::min());
        s->SetInt("max", std::numeric_limits<int32_t>::max());
        s->SetString("empty", "");
        s->SetInt("deleted", 1);
        s->DeleteKey("deleted");
        s->SetString("retyped", "text");
        // The second type must replace the first, leaving one value under the key.
        s->SetInt("retyped", 9);
    }
    auto s = Open();
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        ASSERT_TRUE(s->HasKey(keys[i]));
        if (i % 2 == 0) {
            EXPECT_EQ(s->GetInt(keys[i], 1), static_cast<int32_t>(i) * 1000 - 7);
            // Asking for the wrong type gives the fallback, not a converted value.
            EXPECT_EQ(s->GetString(keys[i], "fb"), "fb");
        } else {
            EXPECT_EQ(s->GetString(keys[i]), "value: " + keys[i] + "\n");
            EXPECT_EQ(s->GetInt(keys[i], -1), -1);
        }
    }
    EXPECT_EQ(s->GetInt("min", 1), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s->GetInt("max", 1), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(s->HasKey("empty"));
    // A stored empty string counts as a value, so the fallback is not used.
    EXPECT_EQ(s->GetString("empty", "fallback"), "");
    EXPECT_FALSE(s->HasKey("deleted"));
    EXPECT_EQ(s->GetInt("retyped"), 9);
    EXPECT_EQ(s->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(s->GetInt("missing"), 0);
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(StorageSettingsTest, ReadsOnlyItsOwnWellFormedEntries) {
    // Of our own entries four are bad: "12x" has a trailing letter, 2147483648 is one above the
    // largest int32, "i:" has no digits and "12" has no type. In "s:i:12" just the first tag is
    // taken off, which leaves the string "i:12". The last two lack our prefix.
    storage_->items = {
        {"clearway:Good", "i:12"},   {"clearway:Text", "s:i:12"},
        {"clearway:Junk", "i:12x"},  {"clearway:TooBig", "i:2147483648"},
        {"clearway:NoNumber", "i:"}, {"clearway:Untyped", "12"},
        {"other:Coin", "i:5"},       {"Coin", "i:5"},
    };
    auto s = Open();
    EXPECT_EQ(s->GetInt("Good"), 12);
    EXPECT_EQ(s->GetString("Text"), "i:12");
    for (const char* key : {"Junk", "TooBig", "NoNumber", "Untyped", "Coin", "other:Coin"}) {
        EXPECT_FALSE(s->HasKey(key)) << key;
    }
    // Foreign entries must be passed over silently, so the count covers the four bad ones under
    // our prefix.
    size_t warnings = 0;
    for (const engine::LogLine& line : log_->Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
        EXPECT_THAT(line.text, HasSubstr("Settings: ignoring the stored value of \"clearway:"));
        ++warnings;
    }
    EXPECT_EQ(warnings, 4u) << "one per bad entry of ours";
    // What the game sets over a bad entry replaces it; DeleteAll clears bad entries too.
    s->SetInt("Junk", 3);
    EXPECT_EQ(storage_->items.at("clearway:Junk"), "i:3");
    // Must stay within the prefix, since other users of the same storage keep their entries there.
    s->DeleteAll();
    EXPECT_EQ(storage_->items,
              (std::map<std::string, std::string>{{"other:Coin", "i:5"}, {"Coin", "i:5"}}));
}

TEST_F(StorageSettingsTest, RefusedWritesAreSaidOnceKeptInMemoryAndWrittenLater) {
    auto s = Open();
    s->SetInt("kept", 1);
    s->SetString("changed", "before");
    s->SetInt("deleted", 3);

    storage_->refuse = true;
    s->SetInt("added", 2);
    s->SetString("changed", "after");
    s->DeleteKey("deleted");
    // Save tries the held-back changes again, and its result carries the storage's reason when
    // they are refused again.
    const engine::SaveResult refused = s->Save();
    EXPECT_FALSE(refused.ok);
    EXPECT_THAT(refused.message, HasSubstr("QuotaExceededError"));

    // Play goes on with every value.
    EXPECT_EQ(s->GetInt("kept"), 1);
    EXPECT_EQ(s->GetInt("added"), 2);
    EXPECT_EQ(s->GetString("changed"), "after");
    EXPECT_FALSE(s->HasKey("deleted"));
    // Counts "added", "changed" and "deleted": a refused removal is owed to the storage just like
    // a refused write. "kept" was stored before the outage.
    EXPECT_EQ(s->unwrittenCount(), 3u);
    // The storage really still has the old state.
    EXPECT_EQ(storage_->items.count("clearway:added"), 0u);
    EXPECT_EQ(storage_->items.at("clearway:changed"), "s:before");
    EXPECT_EQ(storage_->items.count("clearway:deleted"), 1u);
    const auto lines = log_->Lines();
    ASSERT_EQ(lines.size(), 1u) << "the refusal is said once, not per write";
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_THAT(lines[0].text, HasSubstr("QuotaExceededError"));

    // Back again: the next write stores everything held back, even a value memory has.
    storage_->refuse = false;
    // Memory already holds 2 for this key, so skipping writes of an unchanged value would leave
    // the storage behind. The same call also delivers the new "changed" and the removal of
    // "deleted".
    s->SetInt("added", 2);
    EXPECT_EQ(storage_->items, (std::map<std::string, std::string>{
                                   {"clearway:kept", "i:1"},
                                   {"clearway:added", "i:2"},
                                   {"clearway:changed", "s:after"},
                               }));
    EXPECT_EQ(s->unwrittenCount(), 0u);
    EXPECT_TRUE(s->Save().ok);

    // A later outage is said again.
    storage_->refuse = true;
    s->SetInt("kept", 5);
    EXPECT_EQ(log_->Lines().size(), 2u);
}

// Here no later write comes to carry the held-back value, so Save alone has to deliver it. Reading
// through a second object proves that it reached the storage.
TEST_F(StorageSettingsTest, SaveWritesWhatWasHeldBack) {
    auto s = Open();
    storage_->refuse = true;
    s->SetInt("LevelIndex", 4);
    storage_->refuse = false;
    EXPECT_TRUE(s->Save().ok);
    EXPECT_EQ(Open()->GetInt("LevelIndex"), 4);
}

// The refused clearing has to be remembered: once writes work again, "old" must go, while "new",
// set after the clearing, must stay. Forgetting the clearing would bring "old" back on the next
// load.
TEST_F(StorageSettingsTest, RefusedDeleteAllIsNotUndoneByLaterWrites) {
    {
        auto s = Open();
        s->SetInt("old", 1);
        storage_->refuse = true;
        s->DeleteAll();
        storage_->refuse = false;
        s->SetInt("new", 2);
    }
    auto s = Open();
    EXPECT_FALSE(s->HasKey("old"));
    EXPECT_EQ(s->GetInt("new"), 2);
}

TEST(StorageJournalTest, KeepsTheNewestLinesUnderOneKey) {
    auto storage = std::make_shared<FakeStorage>();
    StorageJournal journal(storage, "clearway-journal:analytics", 3);
    std::string error;
    // Four lines against a limit of 3, so the oldest, "one", drops out.
    for (const char* line : {"one", "two", "three", "four"}) {
        ASSERT_TRUE(journal.Append(line, &error)) << error;
    }
    EXPECT_EQ(storage->items.at("clearway-journal:analytics"), "two\nthree\nfour");

    // Another journal on the same key (another tab, a reload) goes on from what is stored.
    StorageJournal again(storage, "clearway-journal:analytics", 3);
    // An empty line counts as a line: it pushes out "two", and the line end after "four" separates
    // it from the empty third line.
    ASSERT_TRUE(again.Append("", &error));
    EXPECT_EQ(storage->items.at("clearway-journal:analytics"), "three\nfour\n");

    // Lines are joined with line ends, so text containing one would read back as two lines. It is
    // refused with a reason, and the last check shows that neither this nor the refused write
    // changed the entry.
    EXPECT_FALSE(journal.Append("two\nlines", &error));
    EXPECT_THAT(error, HasSubstr("line end"));
    storage->refuse = true;
    EXPECT_FALSE(journal.Append("five", &error));
    EXPECT_THAT(error, HasSubstr("QuotaExceededError"));
    EXPECT_EQ(storage->items.at("clearway-journal:analytics"), "three\nfour\n");
}

}  // namespace
}  // namespace frontend
