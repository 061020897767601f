#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Outcome of Settings::Save(). `message` says what went wrong when `ok` is false.
struct SaveResult {
    bool ok = true;
    std::string message;
};

// Stored key-value settings: 32-bit ints and strings by key.
//
// Each key holds one value of one type; the last Set decides the type. Reading a key that is
// absent, or that holds the other type, gives the fallback (0 and "" unless given). HasKey is
// true whichever type the key holds.
class Settings {
public:
    virtual ~Settings();

    virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Sets several ints as one write: a store that can be interrupted (a killed process) keeps
    // either all of them or none. The base sets them one by one, for stores that cannot be.
    virtual void SetInts(const std::vector<std::pair<std::string, int32_t>>& values);

    // Makes everything set so far durable. On failure nothing held in memory is lost: reads go
    // on seeing every value set, and a later Save() tries again.
    virtual SaveResult Save() = 0;

    // False while the stored values have not been read yet (a store still waited for): what a
    // read gives until then is not the player's progress, and changes made on it would be
    // written over that progress. Stores that read everything when they open are loaded at once.
    virtual bool Loaded() const { return true; }
};

}  // namespace engine
