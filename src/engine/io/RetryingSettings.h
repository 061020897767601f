#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/io/Settings.h"
#include "engine/io/SqliteSettings.h"

namespace engine {

// The desktop's settings: an SQLite store that may not open at start-up (held by another
// process, a full disk, a read-only folder), tried again with back-off while the game plays.
//
// Until it opens for writing, changes are kept in memory over what could be read (the store
// opened read-only, or nothing), and reads see them. When it opens they are written into it:
// changes made over progress that was read go in as they are; changes made before any progress
// was read (defaults the game filled in while it saw nothing) only fill keys the store lacks, so
// they never replace the player's values. Until the stored progress has been read, or there
// proves to be none, Loaded() is false.
//
// A file that is not a database is kept, renamed "<name>.not-a-database-<date>-<time>", and a
// new store started in its place.
//
// Once open, writes that fail (the disk filling while the game plays) are kept by the store and
// tried again with the same back-off.
//
// What the player is told comes from TakeNotice(): "Progress is not being saved: <reason>" once
// when this session's progress cannot be kept, and "Progress is being saved again" once it can.
class RetryingSettings : public Settings {
public:
    // Opens the store; `busyTimeoutMs` bounds how long it waits for another process holding it.
    using Opener = std::function<std::unique_ptr<SqliteSettings>(
        const std::string& path, std::string* error, StoreFault* fault, int busyTimeoutMs)>;

    // The first try waits this long for a store another process holds (start-up can afford a
    // short wait); later tries, made while the game plays, wait only kRetryBusyMs.
    static constexpr int kFirstBusyMs = 2000;
    static constexpr int kRetryBusyMs = 50;
    // Back-off between tries: from the first delay, doubling up to the longest; while the
    // progress has not been read (the loading bar waits for it) tries stay frequent.
    static constexpr double kFirstRetrySeconds = 0.5;
    static constexpr double kLongestRetrySeconds = 30.0;
    static constexpr double kLongestRetryUnreadSeconds = 1.0;
    // How long the loading bar waits for progress that cannot be read before the game starts
    // without it. A store opened after that is left as it is for this session.
    static constexpr double kGiveUpUnreadSeconds = 30.0;

    // Tries the store at `path` once, at time `now` (seconds on any steady clock). `open` is
    // SqliteSettings::Open when not given.
    RetryingSettings(std::string path, double now, Opener open = {});
    ~RetryingSettings() override;

    // Tries the store, or the writes it could not make, again when the back-off is over; call it
    // every frame with the time.
    void Retry(double now);
    // The notice the player has not been told yet, once.
    std::optional<std::string> TakeNotice();
    // True when changes reach the store.
    bool Saving() const { return store_ && !store_->ReadOnly(); }
    const std::string& Path() const { return path_; }
    // Where a file that was not a database was moved; empty when none was.
    const std::string& MovedAside() const { return movedAside_; }

    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void SetInts(const std::vector<std::pair<std::string, int32_t>>& values) override;
    SaveResult Save() override;
    bool Loaded() const override { return loaded_; }

private:
    using Value = std::variant<int32_t, std::string>;

    void Try(double now, int busyTimeoutMs);
    // With the store open: tries the writes it could not make again, when they are due.
    void KeepWriting(double now);
    void NotSaving(StoreFault fault);
    void SavedAgain();
    // Takes a store that opened; writes the changes held in memory when it can be written.
    void Take(std::unique_ptr<SqliteSettings> store);
    void MoveAside();
    void Tell(const std::string& text);
    // The value held for `key`, or null; `*held` says whether memory decides the key (set or
    // deleted) rather than the store.
    const Value* Held(const std::string& key, bool* held) const;
    static std::string Reason(StoreFault fault);

    std::string path_;
    Opener open_;
    std::unique_ptr<SqliteSettings> store_;

    // Changes not in the store yet: keys set (in values_) or deleted (absent from values_), and
    // whether everything was deleted first.
    std::map<std::string, Value> values_;
    std::set<std::string> touched_;
    bool deletedAll_ = false;
    // Whether some store's values have been read; changes held before that were made on nothing.
    bool progressRead_ = false;

    bool loaded_ = false;
    bool retrying_ = false;
    bool writesFailing_ = false;
    double startedAt_ = 0.0;
    double nextTry_ = 0.0;
    double backOff_ = kFirstRetrySeconds;
    StoreFault lastFault_ = StoreFault::kNone;
    std::string movedAside_;

    bool toldNotSaving_ = false;
    std::optional<std::string> notice_;
};

}  // namespace engine
