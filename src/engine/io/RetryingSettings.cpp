/*
 * Keeps settings usable while their SQLite store cannot be opened or written. The constructor
 * makes the first Try, and Retry then drives either further tries or, once the store is writable,
 * KeepWriting. While Saving() is false, setters record changes in values_, touched_ and
 * deletedAll_, and getters lay these over whatever store could be read. Take merges them into a
 * store that opens, after which calls go straight to it. NotSaving and SavedAgain pair up the
 * notices for the player.
 */
#include "engine/io/RetryingSettings.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/io/Log.h"

namespace engine {

namespace {

constexpr const char* kNotSaving = "Progress is not being saved: ";
constexpr const char* kSavingAgain = "Progress is being saved again";

// "20270101-093015", local time: the name a moved-aside file is kept under.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, so January 2027 arrives as 127 and 0 and prints
    // as 202701.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// No file, or an empty one (a creation the disk had no room for): there is no progress to read.
bool NothingStored(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return !std::filesystem::exists(status);
    // Only an empty regular file counts as nothing stored; a folder at this path, or a size that
    // cannot be read, does not.
    return std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, ec) == 0 &&
           !ec;
}

}  // namespace

RetryingSettings::RetryingSettings(std::string path, double now, Opener open)
    : path_(std::move(path)), open_(std::move(open)), startedAt_(now) {
    if (!open_) {
        // Open is overloaded, so its bare name could not be assigned to a std::function; the
        // lambda picks the overload with a fault and a timeout.
        open_ = [](const std::string& p, std::string* error, StoreFault* fault, int busyMs) {
            return SqliteSettings::Open(p, error, fault, busyMs);
        };
    }
    Try(now, kFirstBusyMs);
}

RetryingSettings::~RetryingSettings() = default;

std::string RetryingSettings::Reason(StoreFault fault) {
    switch (fault) {
        case StoreFault::kBusy:
            return "another program is using the save file";
        case StoreFault::kFull:
            return "the disk is full";
        case StoreFault::kNotADatabase:
            return "the save file is damaged";
        case StoreFault::kReadOnly:
            return "the save folder cannot be written";
        case StoreFault::kOtherCopy:
            return "another copy of the game is running";
        case StoreFault::kCannotWrite:
            return "the save file cannot be written";
        case StoreFault::kNone:
        case StoreFault::kOther:
            break;
    }
    return "the save file cannot be opened";
}

// Only the latest notice is kept: if saving stops and resumes before TakeNotice is called, the
// player hears only that it resumed.
void RetryingSettings::Tell(const std::string& text) {
    notice_ = text;
}

std::optional<std::string> RetryingSettings::TakeNotice() {
    std::optional<std::string> notice = std::move(notice_);
    // Moving from an optional leaves it engaged, so without the reset the next call would return a
    // leftover string.
    notice_.reset();
    return notice;
}

void RetryingSettings::Retry(double now) {
    if (!loaded_ && now - startedAt_ >= kGiveUpUnreadSeconds) {
        // This only lets the game start. progressRead_ stays false, so if the store opens later,
        // Take still prefers its values to those set meanwhile.
        loaded_ = true;
        Log::Warning("Settings: the progress in " + path_ + " could not be read for " +
                     std::to_string(static_cast<int>(kGiveUpUnreadSeconds)) +
                     " s; playing without it, and it is left as it is");
    }
    if (Saving()) return KeepWriting(now);
    if (!retrying_ || now < nextTry_) return;
    Try(now, kRetryBusyMs);
}

void RetryingSettings::KeepWriting(double now) {
    if (!store_->HoldsUnwritten()) {
        // A change the game made since has written everything.
        if (writesFailing_) SavedAgain();
        writesFailing_ = false;
        return;
    }
    if (!writesFailing_) {
        writesFailing_ = true;
        // Failure was just noticed, so the first new attempt comes 0.5 s from now. Each failed one
        // doubles the delay before it is used: 1, 2, 4 s and so on up to 30.
        backOff_ = kFirstRetrySeconds;
        nextTry_ = now + backOff_;
        NotSaving(store_->WriteFault());
        return;
    }
    if (now < nextTry_) return;
    std::string error;
    if (store_->WriteHeld(&error)) {
        writesFailing_ = false;
        SavedAgain();
        return;
    }
    backOff_ = std::min(backOff_ * 2.0, kLongestRetrySeconds);
    nextTry_ = now + backOff_;
}

// One notice covers a whole outage: if the fault changes from busy to full midway, the player is
// not told again until SavedAgain has cleared the flag.
void RetryingSettings::NotSaving(StoreFault fault) {
    if (toldNotSaving_) return;
    toldNotSaving_ = true;
    Tell(kNotSaving + Reason(fault));
}

// Silent unless a failure was announced, so a store that opens at the first try produces no
// notice.
void RetryingSettings::SavedAgain() {
    if (!toldNotSaving_) return;
    toldNotSaving_ = false;
    Log::Info("Settings: " + path_ + " takes writes again; progress is saved");
    Tell(kSavingAgain);
}

void RetryingSettings::Try(double now, int busyTimeoutMs) {
    std::string error;
    StoreFault fault = StoreFault::kOther;
    std::unique_ptr<SqliteSettings> store = open_(path_, &error, &fault, busyTimeoutMs);
    // If the file could not be moved, the second open meets it again and the result is handled
    // below like any other failure.
    if (!store && fault == StoreFault::kNotADatabase) {
        MoveAside();
        store = open_(path_, &error, &fault, busyTimeoutMs);
    }
    if (store) {
        // The fault has to be read before Take, which moves the store away.
        const StoreFault why = store->ReadOnly() ? store->Fault() : StoreFault::kNone;
        Take(std::move(store));
        if (Saving()) {
            retrying_ = false;
            return;
        }
        fault = why;
    } else {
        if (!loaded_ && NothingStored(path_)) loaded_ = true;
        // Logged only when the fault differs from the last one, so repeated tries do not fill the
        // log.
        if (fault != lastFault_) {
            Log::Warning("Settings: cannot open " + path_ + ": " + error +
                         "; changes are kept in memory and the store is tried again");
        }
    }
    lastFault_ = fault;
    NotSaving(fault);
    // A second copy of the game stays on memory: taking the store over once the first copy
    // quits would write this copy's older view over what that one kept.
    retrying_ = fault != StoreFault::kOtherCopy;
    // The current delay is used first and doubled afterwards. Waits run 0.5, 1, 1 s while progress
    // is unread, and 0.5, 1, 2, 4, 8, 16, 30 s when it is loaded from the start.
    nextTry_ = now + backOff_;
    backOff_ =
        std::min(backOff_ * 2.0, loaded_ ? kLongestRetrySeconds : kLongestRetryUnreadSeconds);
}

void RetryingSettings::Take(std::unique_ptr<SqliteSettings> store) {
    if (!progressRead_) {
        // Changes made before any progress was read were made on nothing: where the store holds
        // a value, the player's value stands.
        for (auto key = touched_.begin(); key != touched_.end();) {
            // If the game set a key to 0 while the store holds 7, the 0 is dropped and 7 stands; a
            // deletion is dropped likewise. values_ is erased first because *key refers into
            // touched_.
            if (store->HasKey(*key)) {
                values_.erase(*key);
                key = touched_.erase(key);
            } else {
                ++key;
            }
        }
        // A DeleteAll made before anything was read must not wipe the stored progress.
        deletedAll_ = false;
        progressRead_ = true;
    }
    loaded_ = true;
    store_ = std::move(store);
    // The held changes stay in memory, laid over this store's values, until a later try gets a
    // writable one.
    if (store_->ReadOnly()) return;

    // This goes before the loop, since the touched keys were changed after the deletion and would
    // be wiped by it.
    if (deletedAll_) store_->DeleteAll();
    // The counters in one write: ones the game set together (a first start's balances with
    // their mark) must not be parted by a kill halfway through.
    std::vector<std::pair<std::string, int32_t>> numbers;
    for (const std::string& key : touched_) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            store_->DeleteKey(key);
        } else if (const int32_t* number = std::get_if<int32_t>(&it->second)) {
            numbers.emplace_back(key, *number);
        } else {
            store_->SetString(key, std::get<std::string>(it->second));
        }
    }
    store_->SetInts(numbers);
    // These can go even if a write failed, because the store keeps its own unwritten changes and
    // reads now go to it.
    values_.clear();
    touched_.clear();
    deletedAll_ = false;
    backOff_ = kFirstRetrySeconds;
    // Writes that fail still (a disk not freed enough) are tried again by KeepWriting.
    if (!store_->HoldsUnwritten()) SavedAgain();
}

void RetryingSettings::MoveAside() {
    namespace fs = std::filesystem;
    std::string aside = path_ + ".not-a-database-" + Stamp();
    std::error_code ec;
    // A rename would replace an existing file, and the stamp only resolves seconds, so a second
    // file within the same second gets "-2", the next "-3".
    for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = path_ + ".not-a-database-" + Stamp() + "-" + std::to_string(n);
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::Warning("Settings: " + path_ +
                     " is not a database and cannot be moved aside: " + ec.message());
        return;
    }
    // Its log and index go with it: a new store must not take them for its own.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
    }
    movedAside_ = aside;
    Log::Warning("Settings: " + path_ + " is not a database; it is kept as " + aside +
                 " and a new store is started");
}

const RetryingSettings::Value* RetryingSettings::Held(const std::string& key, bool* held) const {
    *held = touched_.count(key) != 0 || deletedAll_;
    // Three outcomes: not held, so the store answers; held with a value; held with null, meaning
    // deleted, so the caller must not ask the store.
    if (!*held) return nullptr;
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t RetryingSettings::GetInt(const std::string& key, int32_t fallback) const {
    if (Saving()) return store_->GetInt(key, fallback);
    bool held = false;
    if (const Value* value = Held(key, &held)) {
        const int32_t* number = std::get_if<int32_t>(value);
        // A held string hides an int in the store, as the last Set decides the type.
        return number ? *number : fallback;
    }
    if (held || !store_) return fallback;
    return store_->GetInt(key, fallback);
}

std::string RetryingSettings::GetString(const std::string& key, const std::string& fallback) const {
    if (Saving()) return store_->GetString(key, fallback);
    bool held = false;
    if (const Value* value = Held(key, &held)) {
        const std::string* text = std::get_if<std::string>(value);
        return text ? *text : fallback;
    }
    if (held || !store_) return fallback;
    return store_->GetString(key, fallback);
}

bool RetryingSettings::HasKey(const std::string& key) const {
    if (Saving()) return store_->HasKey(key);
    bool held = false;
    if (Held(key, &held)) return true;
    if (held || !store_) return false;
    return store_->HasKey(key);
}

void RetryingSettings::SetInt(const std::string& key, int32_t value) {
    if (Saving()) return store_->SetInt(key, value);
    values_[key] = value;
    touched_.insert(key);
}

void RetryingSettings::SetString(const std::string& key, const std::string& value) {
    if (Saving()) return store_->SetString(key, value);
    values_[key] = value;
    touched_.insert(key);
}

void RetryingSettings::SetInts(const std::vector<std::pair<std::string, int32_t>>& values) {
    if (Saving()) return store_->SetInts(values);
    // Nothing is written yet, so setting them singly is enough; Take later gathers the held ints
    // into one write.
    for (const auto& [key, value] : values) SetInt(key, value);
}

void RetryingSettings::DeleteKey(const std::string& key) {
    if (Saving()) return store_->DeleteKey(key);
    values_.erase(key);
    // Recorded even if memory had no value, since the store may hold the key.
    touched_.insert(key);
}

void RetryingSettings::DeleteAll() {
    if (Saving()) return store_->DeleteAll();
    values_.clear();
    touched_.clear();
    // From here untouched keys read as deleted, while keys set later are held again.
    deletedAll_ = true;
}

SaveResult RetryingSettings::Save() {
    if (Saving()) return store_->Save();
    // The constructor's try has set lastFault_ whenever this is reached, so a reason is at hand.
    return {false, "progress is not being saved to " + path_ + ": " + Reason(lastFault_)};
}

}  // namespace engine
