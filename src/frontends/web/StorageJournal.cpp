/*
 * Rewrites the whole journal on each append: the stored text is split into lines, the new one
 * added, the oldest dropped, and the rest joined and stored.
 */
#include "frontends/web/StorageJournal.h"

#include <deque>
#include <utility>

namespace frontend {

StorageJournal::StorageJournal(std::shared_ptr<KeyValueStorage> storage, std::string key,
                               size_t maxLines)
    : storage_(std::move(storage)), key_(std::move(key)), maxLines_(maxLines) {}

bool StorageJournal::Append(const std::string& line, std::string* error) {
    // Checked first, since a line end inside a line would split it in two at the next read.
    if (line.find_first_of("\r\n") != std::string::npos) {
        if (error) *error = "a journal line may not hold a line end";
        return false;
    }
    if (maxLines_ == 0) return true;
    // Read back every time: another tab of the game may have appended meanwhile.
    std::deque<std::string> lines;
    const auto entries = storage_->Entries(key_);
    // Entries matches by prefix, so the exact key is picked out here.
    if (const auto it = entries.find(key_); it != entries.end() && !it->second.empty()) {
        size_t start = 0;
        while (start <= it->second.size()) {
            const size_t end = it->second.find('\n', start);
            // At the last line end is npos, and substr stops at the end of the text.
            lines.push_back(it->second.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    lines.push_back(line);
    while (lines.size() > maxLines_) lines.pop_front();
    // Line ends go between lines only, so reading back adds no empty last line.
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return storage_->Set(key_, text, error);
}

}  // namespace frontend
