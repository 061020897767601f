#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/LevelSortConfig.h"

namespace game {

/// The stored form of the level catalogue: a JSON object {"levelDataList": [...]} whose records
/// hold every `LevelData` field under its own name, lists present even when empty.
class LevelCatalogue {
public:
    /// Where the catalogue ships, relative to the asset root.
    static constexpr const char* kPath = "Assets/Resources/LevelSortConfig.json";

    /// The catalogue as JSON text, records in catalogue order, ending with a newline.
    static std::string ToJson(const LevelSortConfig& config);

    /// Reads a catalogue from `text`. On failure returns null and sets `*error` to one line that
    /// names `fileName` and the fault (bad JSON with its position, a missing or mistyped field
    /// with its record, an empty list, or a record `LevelLimits::Fault` finds unplayable). Every
    /// field must be present with its type, so a catalogue written by an older layout is refused
    /// rather than half read. A piece off the grid stays in its record, which the board build
    /// ignores, with one warning "Level catalogue: <fileName>: levelDataList[i]: the tile at
    /// (9, 0) lies off the board; ignored" per entry: added to `*warnings` when given, else
    /// logged.
    static std::shared_ptr<LevelSortConfig> FromJson(std::string_view text,
                                                     const std::string& fileName,
                                                     std::string* error,
                                                     std::vector<std::string>* warnings = nullptr);

    /// Reads and checks the catalogue file at `path`, as `FromJson`; a file that cannot be read
    /// is an error naming it.
    static std::shared_ptr<LevelSortConfig> Load(const std::string& path, std::string* error,
                                                 std::vector<std::string>* warnings = nullptr);

    /// `FromJson` done a little at a time, for a front end without threads that must keep each
    /// of its tasks short: each `Step` parses, reads or checks at most `records` records (a text
    /// laid out otherwise than {"levelDataList": [...]} alone is parsed whole in one `Step`). Once
    /// `Step` returns true, `Finish` gives what `FromJson` gives for the same text, the same error
    /// and warnings included.
    class Reader {
    public:
        Reader(std::string text, std::string fileName);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        bool Step(size_t records);
        bool done() const;
        std::shared_ptr<LevelSortConfig> Finish(std::string* error,
                                                std::vector<std::string>* warnings = nullptr);

    private:
        struct State;
        std::unique_ptr<State> state_;
    };
};

}  // namespace game
