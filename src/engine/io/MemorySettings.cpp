/*
 * Keeps settings in a map whose values hold either an int or a string, so setting a key replaces
 * both its value and its type. Save stores nothing: it counts the call and reports the outcome
 * last chosen through FailSaves or SucceedSaves, success being the default.
 */
#include "engine/io/MemorySettings.h"

#include <utility>

namespace engine {

int32_t MemorySettings::GetInt(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the key holds a string, without converting it: after SetString("a",
    // "5"), GetInt("a", 7) returns 7.
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : fallback;
}

void MemorySettings::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
}

std::string MemorySettings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

void MemorySettings::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool MemorySettings::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void MemorySettings::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemorySettings::DeleteAll() {
    values_.clear();
}

SaveResult MemorySettings::Save() {
    ++saveCount_;
    if (failSaves_) return {false, failMessage_};
    return {true, ""};
}

void MemorySettings::FailSaves(std::string message) {
    failSaves_ = true;
    failMessage_ = std::move(message);
}

void MemorySettings::SucceedSaves() {
    failSaves_ = false;
    failMessage_.clear();
}

}  // namespace engine
