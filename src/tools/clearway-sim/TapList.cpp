/*
 * Turns tap text into numbers: ParseTaps splits on white space and at each word's first comma,
 * then hands both halves to ParseInt, which takes a half only when all of it is a number.
 */
#include "TapList.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <system_error>

namespace sim {

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool ParseTaps(const std::string& text, std::vector<int>* out, std::string* error) {
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        const size_t comma = word.find(',');
        const auto x = comma == std::string::npos ? std::nullopt : ParseInt(word.substr(0, comma));
        // "1,2,3" leaves "2,3" here, which ParseInt refuses, so extra coordinates fail the word.
        const auto y = comma == std::string::npos ? std::nullopt : ParseInt(word.substr(comma + 1));
        if (!x || !y) {
            *error = "--taps: '" + word + "' is not a cell written as x,y";
            return false;
        }
        out->push_back(*x);
        out->push_back(*y);
    }
    return true;
}

}  // namespace sim
