/*
 * Turns a board position into one line of five fields parted by single spaces (version, level
 * index, fingerprint of the start, moves left, packed position in hex) and back. Read splits the
 * line again and checks the fields from left to right, so its error names the first one that does
 * not fit. Only a record that passes them is unpacked, against the level's start board.
 */
#include "game/managers/LevelResume.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "game/rules/PositionKey.h"

namespace game {

namespace {

// Compared as text by both readers, so a record with another version counts as no stored level.
// Change it whenever the fields or their meaning change.
constexpr std::string_view kVersion = "1";
constexpr char kHex[] = "0123456789abcdef";

// Hex has no spaces, so packed bytes of any value stay one field. The high half goes first: byte
// 0x3a becomes "3a".
std::string ToHex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, a byte from 0x80 up would otherwise give a negative index into
        // kHex.
        const auto b = static_cast<unsigned char>(c);
        out += kHex[b >> 4];
        out += kHex[b & 0x0f];
    }
    return out;
}

// Takes lowercase only, as ToHex writes it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi << 4 | lo);
    }
    return out;
}

// Empty fields are kept, so a doubled or trailing space raises the count and fails the callers'
// test for five. The views point into `text`, which must outlive them.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = text.find(' ', at);
        fields.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return fields;
}

std::optional<int32_t> ToInt(std::string_view text) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be a number in range: "12x" stops at the x and is refused, as is an
    // overflow.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// FNV-1a, 64 bits on every build (the browser's size_t is 32).
class Fnv64 {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            h_ ^= static_cast<unsigned char>(c);
            h_ *= 1099511628211ull;
        }
    }
    // The comma keeps neighbouring values apart: 1 then 23 hashes "1,23,", while 12 then 3 hashes
    // "12,3,".
    void Add(int32_t value) { Add(std::to_string(value) + ","); }
    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

std::string LevelResume::Fingerprint(const rules::ValueBoard& start) {
    Fnv64 fnv;
    fnv.Add(start.grid().width);
    fnv.Add(start.grid().height);
    fnv.Add(start.moves());
    fnv.Add(start.remainBlocks());
    fnv.Add(start.ToText());
    for (int32_t r = 0; r < start.RotatorCount(); ++r) {
        const rules::ValueBoard::RotatorLayout& rotator = start.Rotator(r);
        fnv.Add(rotator.cell);
        for (const auto& entry : rotator.entries) {
            fnv.Add(entry.hand);
            fnv.Add(entry.node);
            fnv.Add(static_cast<int32_t>(entry.piece));
        }
    }
    // Sixteen hex digits and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv.Value()));
    return text;
}

std::string LevelResume::Write(int32_t levelIndex, const rules::ValueBoard& start,
                               const rules::ValueBoard& position) {
    return Write(levelIndex, Fingerprint(start), position);
}

std::string LevelResume::Write(int32_t levelIndex, std::string_view fingerprint,
                               const rules::ValueBoard& position) {
    std::string packed;
    position.PackPosition(&packed);
    return std::string(kVersion) + " " + std::to_string(levelIndex) + " " +
           std::string(fingerprint) + " " + std::to_string(position.moves()) + " " + ToHex(packed);
}

// Reads no further than the index, so a level named here may still be refused by Read.
std::optional<int32_t> LevelResume::LevelOf(std::string_view record) {
    const std::vector<std::string_view> fields = Fields(record);
    if (fields.size() != 5 || fields[0] != kVersion) return std::nullopt;
    return ToInt(fields[1]);
}

std::optional<rules::ValueBoard> LevelResume::Read(std::string_view record, int32_t levelIndex,
                                                   const rules::ValueBoard& start,
                                                   std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<rules::ValueBoard> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::vector<std::string_view> fields = Fields(record);
    if (fields.size() != 5 || fields[0] != kVersion) return fail("not a stored level");
    const std::optional<int32_t> level = ToInt(fields[1]);
    if (!level) return fail("not a stored level");
    if (*level != levelIndex) {
        // Indices count from 0 and the message from 1: index 4 is reported as level 5.
        return fail("it is level " + std::to_string(*level + 1) + "'s, level " +
                    std::to_string(levelIndex + 1) + " is next");
    }
    if (fields[2] != Fingerprint(start)) return fail("the level's file has changed");
    const std::optional<int32_t> moves = ToInt(fields[3]);
    // Zero moves is accepted; only a negative or unreadable count is refused.
    if (!moves || *moves < 0) return fail("no count of moves left");
    const std::optional<std::string> packed = FromHex(fields[4]);
    if (!packed) return fail("the position is not hexadecimal");
    rules::ValueBoard position;
    std::string why;
    if (!rules::PositionKey::Unpack(start, *packed, &position, &why)) return fail(why);
    // The count comes from its own field and is set after Unpack has filled the board.
    position.SetMoves(*moves);
    if (position.Won()) return fail("the level is already cleared");
    return position;
}

}  // namespace game
