#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {
struct LevelSortConfig;
}

namespace content {

/// Hands over a level catalogue read elsewhere: the catalogue, or null with `*error` set as
/// `game::LevelCatalogue::Load` sets it.
using CatalogueSource = std::function<std::shared_ptr<game::LevelSortConfig>(std::string* error)>;

/// Starts reading the shipped catalogue on another thread at once; the source hands it over,
/// waiting for the read if it is not done yet. Call the source once. `afterRead` runs on the
/// reading thread when the read is done.
CatalogueSource ReadCatalogueInBackground(std::function<void()> afterRead = {});

/// Reads the shipped catalogue now, on this thread; the source hands it over.
CatalogueSource ReadCatalogueNow();

/// Reads the shipped catalogue on this thread a slice at a time, for a front end without
/// threads that keeps its tasks short: each `Step` reads the file, parses it, or reads or checks
/// a few records, and returns true once the read is done. `Source` then hands the catalogue over
/// (or the error) exactly as `ReadCatalogueNow` would; called earlier it finishes the read first.
class CatalogueSlices {
public:
    // The shipped catalogue, or the one at `path`.
    CatalogueSlices();
    explicit CatalogueSlices(std::string path);
    ~CatalogueSlices();
    CatalogueSlices(const CatalogueSlices&) = delete;
    CatalogueSlices& operator=(const CatalogueSlices&) = delete;

    bool Step();
    CatalogueSource Source();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace content
