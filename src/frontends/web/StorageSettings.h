#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "engine/io/Settings.h"
#include "frontends/web/KeyValueStorage.h"

namespace frontend {

// The settings of the browser build, kept in a key-value storage (the page's local storage).
// Each key is stored as "clearway:<Key>", an int as "i:<decimal>" and a string as "s:<text>"
// (tools and tests read these forms).
//
// Every Set, DeleteKey and DeleteAll is written at once. When the storage refuses, the change is
// kept in memory, reads go on seeing it, one warning says so (until writes succeed again), and
// the next write or Save() that the storage takes writes every change held back. Save() reports
// a refusal with the storage's message.
class StorageSettings : public engine::Settings {
public:
    static constexpr const char* kKeyPrefix = "clearway:";

    // Reads every stored setting; stored values of another form are ignored with a warning.
    explicit StorageSettings(std::shared_ptr<KeyValueStorage> storage);

    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    engine::SaveResult Save() override;

    // The stored text of an int or a string, and back (false for another form).
    using Value = std::variant<int32_t, std::string>;
    static std::string Encode(const Value& value);
    static bool Decode(const std::string& text, Value* out);

    // Changes held in memory that the storage has not taken yet.
    size_t unwrittenCount() const { return unwritten_.size(); }

private:
    void Set(const std::string& key, Value value);
    bool Flush(std::string* error);
    void FlushOrWarn();

    std::shared_ptr<KeyValueStorage> storage_;
    std::map<std::string, Value> values_;
    // Keys whose value in storage differs from memory (absent from values_: to be removed).
    std::set<std::string> unwritten_;
    // Keys the storage holds as far as we know, so DeleteAll can remove them.
    std::set<std::string> stored_;
    bool warned_ = false;
};

}  // namespace frontend
