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

/// Reads the shipped catalogue now, on this thread (a front end without threads does it in a
/// task of its own, before the one that builds the scene); the source hands it over.
CatalogueSource ReadCatalogueNow();

}  // namespace content
