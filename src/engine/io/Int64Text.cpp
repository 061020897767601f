/*
 * Converts 64-bit integers to and from decimal text with the locale-independent charconv
 * functions.
 */
#include "engine/io/Int64Text.h"

#include <charconv>

namespace engine {

std::string Int64ToString(int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool ParseInt64(const std::string& text, int64_t* out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    int64_t value = 0;
    // from_chars takes exactly an optional '-' and digits, without skipping spaces.
    const auto result = std::from_chars(begin, end, value);
    // Parsing stops at the first non-digit, so "12a" is caught by the end check and not by an
    // error code.
    if (result.ec != std::errc() || result.ptr != end) return false;
    *out = value;
    return true;
}

}  // namespace engine
