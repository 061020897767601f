#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "frontends/web/KeyValueStorage.h"

namespace frontend {

// A journal of text lines kept under one storage key, newest last, holding at most `maxLines`:
// when full, the oldest lines are dropped first, so the page's storage never fills up with it.
class StorageJournal {
public:
    StorageJournal(std::shared_ptr<KeyValueStorage> storage, std::string key, size_t maxLines);

    // False with `*error` when the line holds a line end or the storage refuses.
    bool Append(const std::string& line, std::string* error);

private:
    std::shared_ptr<KeyValueStorage> storage_;
    std::string key_;
    size_t maxLines_;
};

}  // namespace frontend
