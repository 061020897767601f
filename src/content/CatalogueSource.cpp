/*
 * Loads the shipped level catalogue in three ways, on another thread, at once or in slices, and
 * puts each behind the same callable type. The background source gives its result up when called,
 * while the other two keep catalogue and error in the closure and can be called again.
 */
#include "content/CatalogueSource.h"

#include <future>
#include <optional>

#include "content/AssetPaths.h"
#include "engine/io/TextFile.h"
#include "game/configs/LevelCatalogue.h"
#include "game/configs/LevelSortConfig.h"

namespace content {

// `afterRead` runs before the future is ready, so calling the source from it would wait forever.
// Dropping the last copy of an uncalled source waits for the thread to end.
CatalogueSource ReadCatalogueInBackground(std::function<void()> afterRead) {
    struct Read {
        std::shared_ptr<game::LevelSortConfig> levels;
        std::string error;
    };
    // Shared, so the source stays copyable as a std::function must be.
    auto read = std::make_shared<std::future<Read>>(
        std::async(std::launch::async, [afterRead = std::move(afterRead)] {
            Read out;
            out.levels =
                game::LevelCatalogue::Load(AssetPath(game::LevelCatalogue::kPath), &out.error);
            if (afterRead) afterRead();
            return out;
        }));
    return [read](std::string* error) {
        Read out = read->get();
        if (error) *error = out.error;
        return out.levels;
    };
}

CatalogueSource ReadCatalogueNow() {
    auto error = std::make_shared<std::string>();
    std::shared_ptr<game::LevelSortConfig> levels =
        game::LevelCatalogue::Load(AssetPath(game::LevelCatalogue::kPath), error.get());
    return [levels, error](std::string* out) {
        if (out) *out = *error;
        return levels;
    };
}

// Records read or checked a step: a few milliseconds' work on a slow phone.
constexpr size_t kRecordsPerStep = 8;

// `failed` covers only reading the file; later errors come out of the reader's Finish.
struct CatalogueSlices::State {
    std::string path;
    std::optional<game::LevelCatalogue::Reader> reader;
    bool failed = false;
    std::string error;
};

CatalogueSlices::CatalogueSlices(std::string path) : state_(std::make_unique<State>()) {
    state_->path = std::move(path);
}

CatalogueSlices::CatalogueSlices() : CatalogueSlices(AssetPath(game::LevelCatalogue::kPath)) {}

CatalogueSlices::~CatalogueSlices() = default;

// The first call reads the whole file and ends there, leaving the records to later calls, at most
// 8 each. After a failed read it returns true without trying again.
bool CatalogueSlices::Step() {
    State& s = *state_;
    if (s.failed) return true;
    if (!s.reader) {
        std::string text, readError;
        if (!engine::TextFile::ReadAll(s.path, &text, &readError)) {
            // As LevelCatalogue::Load words it.
            s.error = "Level catalogue: " + readError;
            s.failed = true;
            return true;
        }
        s.reader.emplace(std::move(text), s.path);
        return false;
    }
    return s.reader->Step(kRecordsPerStep);
}

CatalogueSource CatalogueSlices::Source() {
    State& s = *state_;
    while (!Step()) {
    }
    // Starts with the file error, if there was one; otherwise Finish reports through it.
    auto error = std::make_shared<std::string>(s.error);
    std::shared_ptr<game::LevelSortConfig> levels;
    if (!s.failed) levels = s.reader->Finish(error.get());
    return [levels, error](std::string* out) {
        if (out) *out = *error;
        return levels;
    };
}

}  // namespace content
