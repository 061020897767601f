#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/io/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Why a store could not be opened, or is open read-only.
enum class StoreFault {
    kNone,
    kBusy,          // another process holds it
    kFull,          // no room on the disk
    kNotADatabase,  // the file is something else, or damaged beyond reading
    kReadOnly,      // the medium or the folder cannot be written
    kOtherCopy,     // another copy of the game writes it
    kCannotWrite,   // a write failed for another reason (an I/O error, a file-size limit)
    kOther,
};

// Settings stored in an SQLite file, the desktop backend.
//
// The file runs in write-ahead-log mode with synchronous=NORMAL: every Set, DeleteKey and
// DeleteAll is its own committed transaction before the call returns, so a crash or kill of the
// game loses nothing already set. Save() checkpoints the log into the database file with a full
// sync, so what it saved survives a power cut too. Reads come from an in-memory copy loaded at
// Open().
//
// When a write fails (disk full, I/O error, another process holding the file), the change stays
// in memory, a warning is logged, and the next write or Save() tries again; Save() reports the
// failure with SQLite's message.
class SqliteSettings : public Settings {
public:
    // Opens or creates the settings file at `path`, creating its folder if missing. Returns null
    // and sets `*error` (when given) if the file cannot be opened, created or read.
    static std::unique_ptr<SqliteSettings> Open(const std::string& path, std::string* error);
    // The same, waiting at most `busyTimeoutMs` for another process that holds the file, and
    // saying in `*fault` why it failed or is read-only (kNone when it opened for writing).
    static std::unique_ptr<SqliteSettings> Open(const std::string& path, std::string* error,
                                                StoreFault* fault, int busyTimeoutMs);

    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // One transaction for all of them.
    void SetInts(const std::vector<std::pair<std::string, int32_t>>& values) override;
    SaveResult Save() override;

    const std::string& Path() const { return path_; }
    // True when this session's changes stay in memory: the file cannot be written (a read-only
    // medium) or another copy of the game has it.
    bool ReadOnly() const { return readOnly_; }
    // Why it is read-only; kNone when it is not.
    StoreFault Fault() const { return fault_; }
    // True while it holds changes a write could not store (a full disk), and why the last
    // write failed.
    bool HoldsUnwritten() const { return !unwrittenKeys_.empty() || unwrittenDeleteAll_; }
    StoreFault WriteFault() const { return writeFault_; }
    // Tries to write the changes held again, as the next change would; false with `*error` when
    // it still cannot.
    bool WriteHeld(std::string* error);

private:
    using Value = std::variant<int32_t, std::string>;

    SqliteSettings(std::string path, sqlite3* db);
    static std::unique_ptr<SqliteSettings> OpenWritable(const std::string& path,
                                                        std::string* reason, int busyTimeoutMs,
                                                        StoreFault* fault);
    static std::unique_ptr<SqliteSettings> OpenReadOnly(const std::string& path,
                                                        std::string* reason);
    static std::unique_ptr<SqliteSettings> ReadPrivateCopy(const std::string& path,
                                                           std::string* reason);
    bool Prepare(std::string* error);
    bool Load(std::string* error);
    void Set(const std::string& key, Value value);
    // Takes the change into memory and marks it unwritten; false when nothing changed.
    bool Hold(const std::string& key, Value value);
    // Writes every change not yet in the file, in one transaction.
    bool Flush(std::string* error);
    void FlushOrWarn();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteKey_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* checkpoint_ = nullptr;

    std::unordered_map<std::string, Value> values_;
    // Changes held in memory that are not in the file yet because a write failed: keys to write
    // (or delete, when absent from values_), and whether the whole table must be emptied first.
    std::set<std::string> unwrittenKeys_;
    bool unwrittenDeleteAll_ = false;
    bool readOnly_ = false;
    StoreFault fault_ = StoreFault::kNone;
    StoreFault writeFault_ = StoreFault::kNone;
    // Held locked (flock) while this copy is the one that writes the store.
    int lockFd_ = -1;
};

}  // namespace engine
