/*
 * Finds hints through a port that carries plain text. Request writes the position and its level as
 * one string, AnswerHintRequest turns such a string into a search and a one-line verdict, and Poll
 * reads that verdict back into a HintResult. Cases that need no port, or have none, are answered
 * inside Request and kept in `local_` until Poll collects them. `pending_` marks a request whose
 * result has not been handed out, so each request yields at most one. The writer and reader of
 * each text must change together.
 */
#include "content/PortHintSearch.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/io/Log.h"
#include "game/configs/LevelFile.h"
#include "game/managers/LevelResume.h"

namespace content {

namespace {
using game::rules::HintResult;
using game::rules::HintStatus;

// The level index the request's record names: any, for the level file comes with it.
constexpr int32_t kRequestLevel = 0;

// Runs of spaces yield no empty words. The views point into `text`, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > at) words.push_back(text.substr(at, stop - at));
        at = stop + 1;
    }
    return words;
}

// The whole word has to be a number: "12x", "+5" and an empty word all fail. `*out` may have
// changed even then, as "12x" leaves 12 in it.
bool Number(std::string_view word, int64_t* out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *out);
    return ec == std::errc() && end == word.data() + word.size();
}
}  // namespace

// The position's record takes the first line and the level file everything after it. The reader
// splits at the first newline, so the record must not contain one.
std::string HintRequestText(const game::LevelData& level, const game::rules::ValueBoard& position) {
    const game::rules::ValueBoard start = game::rules::ValueBoard::FromLevel(level);
    return game::LevelResume::Write(kRequestLevel, start, position) + "\n" +
           game::LevelFile::Write(level);
}

std::string AnswerHintRequest(std::string_view request) {
    const size_t newline = request.find('\n');
    if (newline == std::string_view::npos) return "error no level file";
    game::LevelData level;
    std::string error;
    // Pieces off the grid: the board leaves them out, as the game's build did.
    std::vector<std::string> warnings;
    if (!game::LevelFile::Read(request.substr(newline + 1), "hint request", &level, &error,
                               &warnings)) {
        return "error " + error;
    }
    // The record is read against a starting board rebuilt from the level, the same way
    // HintRequestText made the one it was written against.
    const game::rules::ValueBoard start = game::rules::ValueBoard::FromLevel(level);
    const std::optional<game::rules::ValueBoard> position =
        game::LevelResume::Read(request.substr(0, newline), kRequestLevel, start, &error);
    if (!position) return "error " + error;
    const HintResult hint = game::rules::FindHint(*position);
    const std::string states = std::to_string(hint.statesExplored);
    switch (hint.status) {
        // A tap reads as verdict, positions explored, piece number, then the cells of the line:
        // "tap 120 1 14 15" is piece 1 with cells 14 and 15 after 120 positions.
        case HintStatus::kTap: {
            std::string text = "tap " + states + " " + std::to_string(static_cast<int>(hint.piece));
            for (const int32_t cell : hint.line) text += " " + std::to_string(cell);
            return text;
        }
        case HintStatus::kNoWayThrough:
            return "none " + states;
        case HintStatus::kGaveUp:
            return "gaveup " + states + " " + std::to_string(static_cast<int>(hint.stoppedBy));
        case HintStatus::kWon:
            return "won";
    }
    return "error unknown verdict";
}

// `*out` is written only on success, so a failed read leaves the caller's result as it was.
// `error` may be null.
bool ReadHintAnswer(std::string_view answer, HintResult* out, std::string* error) {
    const std::vector<std::string_view> words = Words(answer);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (words.empty()) return fail("empty answer");
    // The message is cut from the raw answer, not from the split words, so it survives whole.
    if (words[0] == "error") return fail(std::string(answer.substr(words[0].size())));
    HintResult hint;
    int64_t n = 0;
    if (words[0] == "won") {
        hint.status = HintStatus::kWon;
        *out = hint;
        return true;
    }
    // The other verdicts all carry the count as their second word, so it is read once here, and
    // `n` is then free for the numbers that follow.
    if (words.size() < 2 || !Number(words[1], &n) || n < 0) return fail("no count of positions");
    hint.statesExplored = static_cast<size_t>(n);
    if (words[0] == "none") {
        hint.status = HintStatus::kNoWayThrough;
    } else if (words[0] == "gaveup") {
        // The range is checked before the cast, so no number outside 0..2 becomes a bound.
        if (words.size() < 3 || !Number(words[2], &n) || n < 0 || n > 2) return fail("no bound");
        hint.status = HintStatus::kGaveUp;
        hint.stoppedBy = static_cast<game::rules::LevelSolver::Bound>(n);
    } else if (words[0] == "tap") {
        // Four words are the least a tap can have, which guarantees at least one cell in the line.
        if (words.size() < 4 || !Number(words[2], &n) || n < 1 || n > 2) return fail("no tap");
        hint.status = HintStatus::kTap;
        hint.piece = static_cast<game::rules::HintPiece>(n);
        for (size_t i = 3; i < words.size(); ++i) {
            if (!Number(words[i], &n) || n < 0 || n > INT32_MAX) return fail("a cell that is none");
            hint.line.push_back(static_cast<int32_t>(n));
        }
        // The cell to tap is not sent separately; it is the first of the line, 14 in "tap 120 1 14
        // 15".
        hint.cell = hint.line.front();
    } else {
        return fail("unknown answer");
    }
    *out = std::move(hint);
    return true;
}

// A new request replaces the previous one, including a local result nobody collected. With a level
// but no port, FindHint runs inside this call, so the caller waits for the search.
void PortHintSearch::Request(const game::rules::ValueBoard& position,
                             const game::LevelData* level) {
    pending_ = true;
    local_.reset();
    if (!port_ || !level || position.Over()) {
        if (port_) port_->Cancel();
        if (!level && !position.Over()) {
            // Without its record the position cannot be sent; giving up claims nothing.
            local_ = HintResult{};
            local_->status = HintStatus::kGaveUp;
        } else {
            // Over or won, there is nothing to look through.
            local_ = game::rules::FindHint(position);
        }
        return;
    }
    port_->Request(HintRequestText(*level, position));
}

// After this, Poll returns nothing until the next Request.
void PortHintSearch::Cancel() {
    pending_ = false;
    local_.reset();
    if (port_) port_->Cancel();
}

// An empty return means either that nothing was asked or that the answer is not there yet, so the
// caller keeps polling.
std::optional<HintResult> PortHintSearch::Poll() {
    if (!pending_) return std::nullopt;
    if (local_) {
        pending_ = false;
        // The exchange leaves `local_` empty; moving out of it would leave it still holding a
        // value.
        return std::exchange(local_, std::nullopt);
    }
    const std::optional<std::string> answer = port_ ? port_->Poll() : std::nullopt;
    if (!answer) return std::nullopt;
    pending_ = false;
    HintResult hint;
    std::string error;
    if (!ReadHintAnswer(*answer, &hint, &error)) {
        // Says nothing is proved: the press shows that no hint was found this time.
        engine::Log::Warning("Hint search: " + error);
        hint = HintResult{};
        hint.status = HintStatus::kGaveUp;
    }
    return hint;
}

}  // namespace content
