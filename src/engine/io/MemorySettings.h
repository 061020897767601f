#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/io/Settings.h"

namespace engine {

// Settings held in memory only, for tests and for running without a settings file. Tests can
// make Save() fail to check how the game handles it.
class MemorySettings : public Settings {
public:
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    SaveResult Save() override;
    bool Loaded() const override { return loaded_; }

    // From now on Save() fails with `message` (values stay as they are).
    void FailSaves(std::string message);
    // From now on Save() succeeds again.
    void SucceedSaves();
    // Stands for a store whose values are not read yet (false) or read (true).
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    // How many times Save() was called, failed ones included.
    int SaveCount() const { return saveCount_; }

private:
    std::map<std::string, std::variant<int32_t, std::string>> values_;
    bool failSaves_ = false;
    std::string failMessage_;
    int saveCount_ = 0;
    bool loaded_ = true;
};

}  // namespace engine
