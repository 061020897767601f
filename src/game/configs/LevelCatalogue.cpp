/*
 * Turns a level list into indented JSON and reads such JSON back through a resumable state
 * machine. Reading first tries to cut the text into one piece per record, so that parsing can be
 * spread over many `Step` calls; text in another layout, or with a bad piece, is parsed in one go
 * instead. Both routes leave parsed records, which are then read into level data and checked
 * against the play limits, with one cursor reused by the phases. `FromJson` and `Load` drive the
 * same machine to its end through `Finish`, so they share its faults and warnings.
 */
#include "game/configs/LevelCatalogue.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/io/InputLimits.h"
#include "engine/io/JsonValue.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"
#include "game/configs/LevelCodec.h"
#include "game/configs/LevelLimits.h"
#include "game/configs/PieceKinds.h"

namespace game {

namespace {

// Every field under its own name, the layout-only ones too; pieces carry "posX" and "posY".
const LevelKeys& CatalogueKeys() {
    // One table serves writing and reading, which keeps the two in step. A key changed here is
    // also the key the reader then demands, so files written under the old name fail as missing
    // it.
    static const LevelKeys keys{
        .width = {"sizeWidth"},
        .height = {"sizeHeight"},
        .steps = {"solution"},
        .stepX = {"posX"},
        .stepY = {"posY"},
        .pieceX = {"posX"},
        .pieceY = {"posY"},
        .tiles = std::string(kTileKind.recordList),
        .tileDirection = "tileValue",
        .saws = std::string(kSawKind.recordList),
        .rotators = std::string(kRotatorKind.recordList),
        .hands = "hands",
        .rotatorDirection = "direction",
        .moves = "moves",
        .layoutFields = true,
    };
    return keys;
}

// The text of each record of a catalogue laid out plainly, {"levelDataList": [{...}, ...]} and
// nothing else, so that the records can be parsed one at a time; false for anything else (an
// empty list included), which is then parsed whole for its exact fault.
bool PlainRecords(std::string_view text, std::vector<std::string_view>* records) {
    // Beyond the frame and the balance of brackets nothing is validated: a malformed record is cut
    // out all the same and caught when it is parsed. On false, `*records` may hold the pieces
    // found so far, so the caller must go by the result.
    size_t at = 0;
    const auto space = [&] {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) {
            ++at;
        }
    };
    const auto take = [&](std::string_view token) {
        space();
        // `at` is at most the text's size here, and `substr` clamps a length that runs past the
        // end, so a token cut short simply fails to match.
        if (text.substr(at, token.size()) != token) return false;
        at += token.size();
        return true;
    };
    if (!take("{") || !take("\"levelDataList\"") || !take(":") || !take("[")) return false;
    do {
        space();
        if (at >= text.size() || text[at] != '{') return false;
        const size_t start = at;
        // Braces and brackets are counted together: in {"a":[1]} the depth goes 1, 2, 1, 0, and
        // the closer that brings it to 0 ends the record.
        int depth = 0;
        bool inString = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (inString) {
                if (c == '\\') {
                    // Skips the escaped character, so that an escaped quote does not end the
                    // string. A backslash at the very end carries `at` past the text, which the
                    // size test after the loop turns into false before any `substr`.
                    ++at;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                break;
            }
        }
        if (at >= text.size()) return false;
        ++at;
        records->push_back(text.substr(start, at - start));
    } while (take(","));
    // A trailing comma has already failed at the brace test of the next round; a second top-level
    // key fails here.
    if (!take("]") || !take("}")) return false;
    space();
    return at == text.size();
}

}  // namespace

std::string LevelCatalogue::ToJson(const LevelSortConfig& config) {
    // One "field": value line per field; lists stay on one line so that a record reads like the
    // level it describes and a change to one level is a small diff.
    std::string out = "{\n  \"levelDataList\": [";
    for (size_t i = 0; i < config.levelDataList.size(); ++i) {
        out += i == 0 ? "\n    {\n" : ",\n    {\n";
        const std::vector<LevelField> fields =
            LevelCodec::Write(config.levelDataList[i], CatalogueKeys(), false);
        for (size_t f = 0; f < fields.size(); ++f) {
            const LevelField& field = fields[f];
            out += "      \"" + field.key + "\": ";
            if (field.list) {
                out += "[";
                for (size_t e = 0; e < field.items.size(); ++e) {
                    if (e > 0) out += ",";
                    out += field.items[e];
                }
                out += "]";
            } else {
                out += field.text;
            }
            out += f + 1 == fields.size() ? "\n" : ",\n";
        }
        out += "    }";
    }
    // With no levels the list closes on its key's line as []; the reader refuses such a text as
    // empty.
    out += config.levelDataList.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// `texts` holds views into `text`, so `text` must stay unchanged while they are in use. `next` is
// the cursor of the current phase and has to be 0 whenever a phase that works in batches begins.
struct LevelCatalogue::Reader::State {
    enum class Phase { kSplit, kParseRecords, kParseWhole, kRead, kCheck, kDone };
    std::string text;
    std::string fileName;
    Phase phase = Phase::kSplit;
    std::vector<std::string_view> texts;
    std::vector<engine::JsonValue> records;
    size_t next = 0;
    std::shared_ptr<LevelSortConfig> config = std::make_shared<LevelSortConfig>();
    std::vector<std::string> ignored;
    std::string error;

    // Dropping `config` is what marks failure, since `Finish` tests the pointer and not `error`.
    void Fail(const std::string& fault) {
        error = "Level catalogue: " + fileName + ": " + fault;
        config.reset();
        phase = Phase::kDone;
    }
};

LevelCatalogue::Reader::Reader(std::string text, std::string fileName)
    : state_(std::make_unique<State>()) {
    state_->text = std::move(text);
    state_->fileName = std::move(fileName);
}

// Defined where `State` is complete, because the `unique_ptr` in the header cannot delete a type
// known only by name.
LevelCatalogue::Reader::~Reader() = default;

bool LevelCatalogue::Reader::done() const {
    return state_->phase == State::Phase::kDone;
}

// A call stays within one phase, however large `records` is: two records in the plain layout with
// `records` 10 take four calls, to split, parse, read and check.
bool LevelCatalogue::Reader::Step(size_t records) {
    State& s = *state_;
    constexpr LevelCheck kCheck = LevelCheck::kAllPresent;
    switch (s.phase) {
        case State::Phase::kSplit: {
            // Parsed a few records at a time where the layout allows, else in one go.
            s.phase = PlainRecords(s.text, &s.texts) ? State::Phase::kParseRecords
                                                     : State::Phase::kParseWhole;
            break;
        }
        case State::Phase::kParseRecords: {
            // At least one record is taken, so `Step(0)` still gets on. With `next` 4, ten texts
            // and `records` 3, the batch is 4, 5 and 6.
            const size_t end = std::min(s.texts.size(), s.next + std::max<size_t>(records, 1));
            for (; s.next < end; ++s.next) {
                // Two levels down in the whole document: its object and the list.
                const engine::JsonParseResult parsed = engine::JsonValue::Parse(
                    s.texts[s.next], engine::InputLimits::kMaxJsonDepth - 2);
                if (!parsed.ok || !parsed.value.IsObject()) {
                    // Found again by the whole parse, in its position in the file.
                    s.records.clear();
                    s.phase = State::Phase::kParseWhole;
                    return false;
                }
                s.records.push_back(parsed.value);
            }
            if (s.next < s.texts.size()) break;
            s.texts.clear();
            s.next = 0;
            s.phase = State::Phase::kRead;
            break;
        }
        case State::Phase::kParseWhole: {
            const engine::JsonParseResult parsed = engine::JsonValue::Parse(s.text);
            if (!parsed.ok) {
                s.Fail(parsed.error);
                break;
            }
            if (!parsed.value.IsObject()) {
                s.Fail("not a JSON object");
                break;
            }
            std::string fault;
            // The empty place stands for the document itself, so a fault here begins with the key.
            // The elements come back untested; the next phase checks that each is an object.
            s.records = LevelCodec::List(parsed.value, "", "levelDataList", kCheck, &fault);
            if (!fault.empty()) {
                s.Fail(fault);
                break;
            }
            s.next = 0;
            s.phase = State::Phase::kRead;
            break;
        }
        case State::Phase::kRead: {
            // Every record is read before any is checked, so the first fault of either kind is
            // the one reported, as in one pass.
            const size_t end = std::min(s.records.size(), s.next + std::max<size_t>(records, 1));
            for (; s.next < end; ++s.next) {
                const std::string place = "levelDataList[" + std::to_string(s.next) + "]";
                // `LevelCodec::Read` expects a value already known to be an object, so this test
                // comes first.
                std::string fault = LevelCodec::ObjectFault(s.records[s.next], place, kCheck);
                if (fault.empty()) {
                    s.config->levelDataList.push_back(LevelCodec::Read(
                        s.records[s.next], place, CatalogueKeys(), kCheck, &fault));
                }
                if (!fault.empty()) {
                    s.Fail(fault);
                    // Returns instead of reading on, because `Fail` has dropped the config that
                    // the next record would be added to.
                    return true;
                }
            }
            if (s.next < s.records.size()) break;
            s.records.clear();
            s.next = 0;
            // An empty list arrives by way of the whole parse, since `PlainRecords` accepts a text
            // only with at least one record.
            if (s.config->levelDataList.empty()) {
                s.Fail("levelDataList is empty");
                break;
            }
            s.phase = State::Phase::kCheck;
            break;
        }
        case State::Phase::kCheck: {
            const std::vector<LevelData>& levels = s.config->levelDataList;
            const size_t end = std::min(levels.size(), s.next + std::max<size_t>(records, 1));
            for (; s.next < end; ++s.next) {
                const std::string place = "levelDataList[" + std::to_string(s.next) + "]: ";
                std::vector<std::string> entries;
                const std::string levelFault = LevelLimits::Fault(levels[s.next], &entries);
                if (!levelFault.empty()) {
                    s.Fail(place + levelFault);
                    // `levels` refers into the config that `Fail` has just released, so nothing
                    // may touch it after this point.
                    return true;
                }
                // Held back until `Finish`, which hands them out only on success; if a later
                // record fails, they are not reported.
                for (const std::string& entry : entries) {
                    s.ignored.push_back("Level catalogue: " + s.fileName + ": " + place + entry);
                }
            }
            if (s.next == levels.size()) s.phase = State::Phase::kDone;
            break;
        }
        case State::Phase::kDone:
            break;
    }
    return done();
}

// Runs whatever steps remain, so it works after some `Step` calls or none. `*error` is left as it
// was on success, so callers should test the returned pointer.
std::shared_ptr<LevelSortConfig> LevelCatalogue::Reader::Finish(
    std::string* error, std::vector<std::string>* warnings) {
    // The batch size below is half the maximum to leave room for adding `next`: with the full
    // maximum and `next` at 3, the sum would wrap to 2 and the loop would not end.
    State& s = *state_;
    while (!done()) Step(std::numeric_limits<size_t>::max() / 2);
    if (!s.config) {
        if (error) *error = s.error;
        return nullptr;
    }
    for (const std::string& line : s.ignored) {
        if (warnings) {
            warnings->push_back(line);
        } else {
            engine::Log::Warning(line);
        }
    }
    // A second `Finish` then returns the same config without repeating the warnings.
    s.ignored.clear();
    return s.config;
}

std::shared_ptr<LevelSortConfig> LevelCatalogue::FromJson(std::string_view text,
                                                          const std::string& fileName,
                                                          std::string* error,
                                                          std::vector<std::string>* warnings) {
    // The reader gets its own copy of the text, as the pieces it cuts are views that must outlive
    // each step.
    Reader reader{std::string(text), fileName};
    return reader.Finish(error, warnings);
}

std::shared_ptr<LevelSortConfig> LevelCatalogue::Load(const std::string& path, std::string* error,
                                                      std::vector<std::string>* warnings) {
    std::string text;
    std::string readError;
    if (!engine::TextFile::ReadAll(path, &text, &readError)) {
        if (error) *error = "Level catalogue: " + readError;
        return nullptr;
    }
    return FromJson(text, path, error, warnings);
}

}  // namespace game
