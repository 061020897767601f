/*
 * Serves reads from a copy in memory and passes changes on to the storage. The storage is read
 * only in the constructor. A change updates values_ first, then marks its key in unwritten_, and
 * Flush works through the marked keys, looking at values_ to decide between writing and removing.
 * Since only keys are queued, several changes to one key while writes are refused end as a single
 * write of the latest value.
 */
#include "frontends/web/StorageSettings.h"

#include <charconv>
#include <utility>

#include "engine/io/Log.h"

namespace frontend {

StorageSettings::StorageSettings(std::shared_ptr<KeyValueStorage> storage)
    : storage_(std::move(storage)) {
    const std::string prefix = kKeyPrefix;
    for (const auto& [storedKey, text] : storage_->Entries(prefix)) {
        const std::string key = storedKey.substr(prefix.size());
        // Noted before decoding, so an entry that cannot be read can still be removed by DeleteKey
        // or DeleteAll.
        stored_.insert(key);
        Value value;
        if (Decode(text, &value)) {
            values_.emplace(key, std::move(value));
        } else {
            engine::Log::Warning("Settings: ignoring the stored value of \"" + storedKey +
                                 "\": neither \"i:\" nor \"s:\"");
        }
    }
}

std::string StorageSettings::Encode(const Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return "i:" + std::to_string(*number);
    }
    return "s:" + std::get<std::string>(value);
}

bool StorageSettings::Decode(const std::string& text, Value* out) {
    // "s:" alone is a valid empty string, whereas an int needs at least one character after its
    // prefix.
    if (text.size() >= 2 && text.compare(0, 2, "s:") == 0) {
        *out = text.substr(2);
        return true;
    }
    if (text.size() > 2 && text.compare(0, 2, "i:") == 0) {
        int32_t number = 0;
        const char* first = text.data() + 2;
        const char* last = text.data() + text.size();
        const auto [end, ec] = std::from_chars(first, last, number);
        // The whole rest must be one number in range: "i:12x" stops before the end and
        // "i:2147483648" overflows, so both are rejected and out stays untouched.
        if (ec == std::errc() && end == last) {
            *out = number;
            return true;
        }
    }
    return false;
}

int32_t StorageSettings::GetInt(const std::string& key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A key holding the other type reads as the fallback, although HasKey is true for it.
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : fallback;
}

std::string StorageSettings::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

bool StorageSettings::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void StorageSettings::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}

void StorageSettings::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void StorageSettings::Set(const std::string& key, Value value) {
    // The value is copied rather than moved here, because the comparison and assignment below
    // still need it when the key exists.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // The game writes the same values again and again; storage already holds them unless
        // an earlier write of them was refused.
        if (it->second == value && unwritten_.count(key) == 0) return;
        it->second = std::move(value);
    }
    unwritten_.insert(key);
    FlushOrWarn();
}

void StorageSettings::DeleteKey(const std::string& key) {
    // The erase runs first in any case. A key known only to the storage, such as one with an
    // unreadable value, still goes on to be removed there.
    if (values_.erase(key) == 0 && stored_.count(key) == 0) return;
    unwritten_.insert(key);
    FlushOrWarn();
}

void StorageSettings::DeleteAll() {
    // Both sets are needed: values_ may hold keys the storage refused, and stored_ may hold keys
    // that never decoded. They must be marked before values_ is cleared.
    for (const auto& [key, value] : values_) unwritten_.insert(key);
    for (const std::string& key : stored_) unwritten_.insert(key);
    values_.clear();
    FlushOrWarn();
}

engine::SaveResult StorageSettings::Save() {
    std::string error;
    if (Flush(&error)) return {};
    return {false, "browser storage refused the settings: " + error};
}

void StorageSettings::FlushOrWarn() {
    std::string error;
    if (Flush(&error)) return;
    // Every later change retries the flush, so without this flag each one would log again during a
    // refusal.
    if (!warned_) {
        warned_ = true;
        engine::Log::Warning("Settings: browser storage refused a write (" + error +
                             "); playing on, and progress is kept in memory until it takes "
                             "writes again");
    }
}

bool StorageSettings::Flush(std::string* error) {
    while (!unwritten_.empty()) {
        const std::string key = *unwritten_.begin();
        const std::string storedKey = kKeyPrefix + key;
        const auto it = values_.find(key);
        const bool ok = it == values_.end() ? storage_->Remove(storedKey, error)
                                            : storage_->Set(storedKey, Encode(it->second), error);
        // Stops at the first refusal with the key still marked, so it and the keys after it are
        // tried again next time; those already taken are not repeated.
        if (!ok) return false;
        if (it == values_.end()) {
            stored_.erase(key);
        } else {
            stored_.insert(key);
        }
        unwritten_.erase(unwritten_.begin());
    }
    // Reached only with nothing left to write, so a later refusal warns anew.
    warned_ = false;
    return true;
}

}  // namespace frontend
