#pragma once

#include <map>
#include <string>

namespace frontend {

// A store of text values by text key that may refuse a write, as a browser's local storage does
// (quota, private mode, storage switched off). Keys and values are UTF-8.
class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;

    // Every entry whose key starts with `prefix`, the keys whole.
    virtual std::map<std::string, std::string> Entries(const std::string& prefix) const = 0;
    // False with `*error` when the storage refuses.
    virtual bool Set(const std::string& key, const std::string& value, std::string* error) = 0;
    virtual bool Remove(const std::string& key, std::string* error) = 0;
};

}  // namespace frontend
