#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/MemorySettings.h"

namespace clearway::testing {

// Hands the engine a store that outlives it, so a test can restart the game on the same stored
// settings, or read them after the game is gone.
class SharedSettings : public engine::Settings {
public:
    explicit SharedSettings(std::shared_ptr<engine::MemorySettings> store)
        : store_(std::move(store)) {}

    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override {
        return store_->GetInt(key, fallback);
    }
    void SetInt(const std::string& key, int32_t value) override { store_->SetInt(key, value); }
    std::string GetString(const std::string& key, const std::string& fallback = "") const override {
        return store_->GetString(key, fallback);
    }
    void SetString(const std::string& key, const std::string& value) override {
        store_->SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return store_->HasKey(key); }
    void DeleteKey(const std::string& key) override { store_->DeleteKey(key); }
    void DeleteAll() override { store_->DeleteAll(); }
    void SetInts(const std::vector<std::pair<std::string, int32_t>>& values) override {
        store_->SetInts(values);
    }
    engine::SaveResult Save() override { return store_->Save(); }
    bool Loaded() const override { return store_->Loaded(); }

private:
    std::shared_ptr<engine::MemorySettings> store_;
};

}  // namespace clearway::testing
