#include "engine/io/SqliteSettings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/io/Log.h"

namespace engine {

namespace {

// The value of the type column.
constexpr int kTypeInt = 1;
constexpr int kTypeString = 2;

// How long a write waits for another connection to the same file before it fails.
constexpr int kBusyTimeoutMs = 200;
// How long opening waits for another process that holds the file: start-up can afford it, and
// giving up sends the whole session to memory.
constexpr int kOpenBusyTimeoutMs = 5000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT)";

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Steps a statement that returns no rows and resets it for the next use.
bool Run(sqlite3* db, sqlite3_stmt* stmt, std::string* error) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        SetError(error, sqlite3_errmsg(db));
        sqlite3_reset(stmt);
        return false;
    }
    sqlite3_reset(stmt);
    return true;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        SetError(error, message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // The bound text is only read during the step that follows, while the string is alive.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

StoreFault FaultOf(sqlite3* db, int code) {
    const int errorNumber = db ? sqlite3_system_errno(db) : 0;
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreFault::kBusy;
        case SQLITE_FULL:
            return StoreFault::kFull;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return StoreFault::kNotADatabase;
        case SQLITE_READONLY:
            return StoreFault::kReadOnly;
        default:
            break;
    }
    // A file-size limit leaves no room just as a full disk does.
    if (errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG) {
        return StoreFault::kFull;
    }
    if (errorNumber == EROFS || errorNumber == EACCES || errorNumber == EPERM) {
        return StoreFault::kReadOnly;
    }
    if (code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC || code == SQLITE_IOERR_TRUNCATE) {
        return StoreFault::kCannotWrite;
    }
    return StoreFault::kOther;
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& path, std::string* error) {
    return Open(path, error, nullptr, kOpenBusyTimeoutMs);
}

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& path, std::string* error,
                                                     StoreFault* fault, int busyTimeoutMs) {
    StoreFault ignored = StoreFault::kNone;
    if (!fault) fault = &ignored;
    *fault = StoreFault::kOther;
    if (path.empty()) {
        SetError(error, "cannot open settings: the file path is empty");
        return nullptr;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            SetError(error, "cannot open settings file " + path + ": cannot create its folder " +
                                folder.string() + ": " + ec.message());
            return nullptr;
        }
    }

    // One copy of the game writes a store: a second one running on the same folder would
    // silently undo the first one's progress with its own older values. It reads the store and
    // keeps its changes in memory.
    const int lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const bool otherCopy = lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0;

    std::string reason;
    std::unique_ptr<SqliteSettings> settings = OpenWritable(path, &reason, busyTimeoutMs, fault);
    bool readOnly = false;
    // A store another process holds is waited for, not read around its lock: a copy taken
    // while it writes could be torn. One that is not a database has nothing to read.
    if (!settings && *fault != StoreFault::kBusy && *fault != StoreFault::kNotADatabase &&
        std::filesystem::exists(path)) {
        // An intact store on a read-only medium: it cannot take the write-ahead log's files,
        // but it can still be read as it is.
        std::string readOnlyReason;
        settings = OpenReadOnly(path, &readOnlyReason);
        if (settings) {
            Log::Warning("Settings: " + path + " cannot be written (" + reason +
                         "); progress is read but this session's changes are not stored");
            readOnly = true;
        }
    }
    if (!settings) {
        if (lockFd >= 0) ::close(lockFd);
        SetError(error, "cannot open settings file " + path + ": " + reason);
        return nullptr;
    }
    settings->lockFd_ = lockFd;
    if (!readOnly && sqlite3_db_readonly(settings->db_, "main") == 1) {
        Log::Warning("Settings: " + path + " is read-only; changes will not be stored");
        readOnly = true;
        *fault = StoreFault::kReadOnly;
    }
    if (!readOnly && otherCopy) {
        Log::Warning("Settings: another copy of the game is using " + path +
                     "; this copy's changes are kept in memory only");
        readOnly = true;
        *fault = StoreFault::kOtherCopy;
    }
    if (!readOnly) *fault = StoreFault::kNone;
    // The lock marks the copy that writes; one that only reads leaves it to whoever can write
    // (its own later try included).
    if (readOnly && settings->lockFd_ >= 0) {
        ::close(settings->lockFd_);
        settings->lockFd_ = -1;
    }
    settings->readOnly_ = readOnly;
    settings->fault_ = *fault;
    return settings;
}

std::unique_ptr<SqliteSettings> SqliteSettings::OpenWritable(const std::string& path,
                                                             std::string* reason, int busyTimeoutMs,
                                                             StoreFault* fault) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        SetError(reason, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        *fault = FaultOf(db, rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    // From here the object owns the connection and closes it on every exit.
    std::unique_ptr<SqliteSettings> settings(new SqliteSettings(path, db));
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // journal_mode answers with the mode in force, which stays "delete" where WAL cannot work
    // (some network file systems); the settings still work there, only slower.
    if (!Exec(db, "PRAGMA journal_mode=WAL", reason) ||
        !Exec(db, "PRAGMA synchronous=NORMAL", reason) ||
        !Exec(db, "PRAGMA checkpoint_fullfsync=ON", reason) || !Exec(db, kSchema, reason) ||
        !settings->Prepare(reason) || !settings->Load(reason)) {
        *fault = FaultOf(db, sqlite3_errcode(db));
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return settings;
}

std::unique_ptr<SqliteSettings> SqliteSettings::OpenReadOnly(const std::string& path,
                                                             std::string* reason) {
    // The latest committed state may sit in the write-ahead log, which only a connection that can
    // build the log's index (the -shm file) replays. A private copy of the store and its log, in
    // a folder of our own, can: the copy is read and removed.
    if (auto copied = ReadPrivateCopy(path, reason)) return copied;
    // No room for a copy: immutable needs no locks and no shared-memory file, which a read-only
    // medium cannot hold, but reads the database file alone.
    Log::Warning("Settings: cannot copy " + path + " to read it (" + *reason +
                 "); reading the file alone, without changes still in its log");
    sqlite3* db = nullptr;
    const std::string uri = "file:" + path + "?mode=ro&immutable=1";
    const int rc =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        SetError(reason, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<SqliteSettings> settings(new SqliteSettings(path, db));
    if (!settings->Load(reason)) return nullptr;
    return settings;
}

std::unique_ptr<SqliteSettings> SqliteSettings::ReadPrivateCopy(const std::string& path,
                                                                std::string* reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "clearway-store-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
        SetError(reason, "cannot make a private folder: " + std::string(std::strerror(errno)));
        return nullptr;
    }
    const fs::path folder = pattern;
    struct Remove {
        fs::path folder;
        ~Remove() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } remove{folder};
    const fs::path copy = folder / "settings.db";
    // The log before the store: a writer checkpointing meanwhile only moves committed pages
    // from the log into the store, so the pair copied in this order holds every commit.
    for (const auto& [from, to] :
         {std::pair<std::string, fs::path>{path + "-wal", copy.string() + "-wal"},
          std::pair<std::string, fs::path>{path, copy}}) {
        if (from != path && !fs::exists(from, ec)) continue;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            SetError(reason, "cannot copy " + from + ": " + ec.message());
            return nullptr;
        }
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        SetError(reason, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<SqliteSettings> settings(new SqliteSettings(path, db));
    if (!settings->Load(reason)) return nullptr;
    // Everything is in memory now; the copy goes with its folder.
    sqlite3_close_v2(settings->db_);
    settings->db_ = nullptr;
    return settings;
}

SqliteSettings::SqliteSettings(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteSettings::~SqliteSettings() {
    for (sqlite3_stmt* stmt :
         {begin_, commit_, rollback_, upsert_, deleteKey_, deleteAll_, checkpoint_}) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool SqliteSettings::Prepare(std::string* error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO settings (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, int_value = excluded.int_value, "
         "text_value = excluded.text_value"},
        {&deleteKey_, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM settings"},
        {&checkpoint_, "PRAGMA wal_checkpoint(FULL)"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) !=
            SQLITE_OK) {
            SetError(error, sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

bool SqliteSettings::Load(std::string* error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, int_value, text_value FROM settings", -1,
                           &select, nullptr) != SQLITE_OK) {
        SetError(error, sqlite3_errmsg(db_));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        switch (sqlite3_column_int(select, 1)) {
            case kTypeInt: {
                const sqlite3_int64 stored = sqlite3_column_int64(select, 2);
                values_[std::move(key)] = static_cast<int32_t>(
                    std::clamp<sqlite3_int64>(stored, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
                break;
            }
            case kTypeString:
                values_[std::move(key)] = ColumnText(select, 3);
                break;
            default:
                Log::Warning("Settings: ignoring key \"" + key + "\" of unknown type in " + path_);
                break;
        }
    }
    if (rc != SQLITE_DONE) SetError(error, sqlite3_errmsg(db_));
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

int32_t SqliteSettings::GetInt(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : fallback;
}

std::string SqliteSettings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

bool SqliteSettings::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void SqliteSettings::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}

void SqliteSettings::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void SqliteSettings::Set(const std::string& key, Value value) {
    if (Hold(key, std::move(value))) FlushOrWarn();
}

void SqliteSettings::SetInts(const std::vector<std::pair<std::string, int32_t>>& values) {
    bool changed = false;
    for (const auto& [key, value] : values) changed = Hold(key, value) || changed;
    // Flush writes every held change in one transaction.
    if (changed) FlushOrWarn();
}

bool SqliteSettings::Hold(const std::string& key, Value value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // Games write the same value over and over (every frame, on every popup); the file
        // already holds it unless an earlier write of it failed.
        if (it->second == value && unwrittenKeys_.count(key) == 0 && !unwrittenDeleteAll_) {
            return false;
        }
        it->second = std::move(value);
    }
    unwrittenKeys_.insert(key);
    return true;
}

void SqliteSettings::DeleteKey(const std::string& key) {
    // A key absent from memory is absent from the file too, unless its deletion is still unwritten
    // (and then it is in unwrittenKeys_ already).
    if (values_.erase(key) == 0) return;
    unwrittenKeys_.insert(key);
    FlushOrWarn();
}

void SqliteSettings::DeleteAll() {
    values_.clear();
    unwrittenKeys_.clear();
    unwrittenDeleteAll_ = true;
    FlushOrWarn();
}

void SqliteSettings::FlushOrWarn() {
    // Said once, when the store was opened.
    if (readOnly_) return;
    std::string error;
    if (!Flush(&error)) {
        Log::Warning("Settings: cannot write to " + path_ + ": " + error +
                     "; the change is kept in memory until a later write succeeds");
    }
}

bool SqliteSettings::Flush(std::string* error) {
    if (unwrittenKeys_.empty() && !unwrittenDeleteAll_) return true;
    if (readOnly_) {
        SetError(error, "the store is open read-only");
        return false;
    }
    if (!Run(db_, begin_, error)) {
        writeFault_ = FaultOf(db_, sqlite3_extended_errcode(db_));
        return false;
    }

    bool ok = !unwrittenDeleteAll_ || Run(db_, deleteAll_, error);
    for (auto key = unwrittenKeys_.begin(); ok && key != unwrittenKeys_.end(); ++key) {
        auto it = values_.find(*key);
        if (it == values_.end()) {
            BindText(deleteKey_, 1, *key);
            ok = Run(db_, deleteKey_, error);
            continue;
        }
        BindText(upsert_, 1, *key);
        if (const int32_t* number = std::get_if<int32_t>(&it->second)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int(upsert_, 3, *number);
            sqlite3_bind_null(upsert_, 4);
        } else {
            sqlite3_bind_int(upsert_, 2, kTypeString);
            sqlite3_bind_null(upsert_, 3);
            BindText(upsert_, 4, std::get<std::string>(it->second));
        }
        ok = Run(db_, upsert_, error);
    }
    ok = ok && Run(db_, commit_, error);
    if (!ok) {
        writeFault_ = FaultOf(db_, sqlite3_extended_errcode(db_));
        // A failed statement or COMMIT may have rolled back already.
        if (!sqlite3_get_autocommit(db_)) Run(db_, rollback_, nullptr);
        return false;
    }
    unwrittenKeys_.clear();
    unwrittenDeleteAll_ = false;
    writeFault_ = StoreFault::kNone;
    return true;
}

bool SqliteSettings::WriteHeld(std::string* error) {
    return Flush(error);
}

SaveResult SqliteSettings::Save() {
    std::string error;
    if (!Flush(&error)) return {false, "cannot save settings to " + path_ + ": " + error};
    if (readOnly_) return {true, ""};

    // The checkpoint syncs the log, copies it into the database file and syncs that.
    const int rc = sqlite3_step(checkpoint_);
    const bool blocked = rc == SQLITE_ROW && sqlite3_column_int(checkpoint_, 0) != 0;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(checkpoint_);
    if (blocked) {
        return {false, "cannot save settings to " + path_ +
                           ": another connection keeps the checkpoint from finishing (" +
                           sqlite3_errstr(SQLITE_BUSY) + ")"};
    }
    if (!error.empty()) return {false, "cannot save settings to " + path_ + ": " + error};
    return {true, ""};
}

}  // namespace engine
