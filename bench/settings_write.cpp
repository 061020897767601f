// Cost of one SetInt: on the SQLite file every set is a committed write-ahead-log transaction
// (no fsync with synchronous=NORMAL); the in-memory backend is there for comparison.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/MemorySettings.h"
#include "engine/io/SqliteSettings.h"

namespace {

void BM_SqliteSettingsSetInt(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "clearway-bench-XXXXXX");
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    {
        std::string error;
        auto settings = engine::SqliteSettings::Open(folder + "/settings.db", &error);
        if (!settings) {
            state.SkipWithError(error.c_str());
        } else {
            int32_t value = 0;
            // A new value each time: setting the value already stored writes nothing.
            for (auto _ : state) settings->SetInt("coins", ++value);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SqliteSettingsSetInt);

void BM_MemorySettingsSetInt(benchmark::State& state) {
    engine::MemorySettings settings;
    int32_t value = 0;
    for (auto _ : state) {
        settings.SetInt("coins", ++value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemorySettingsSetInt);

}  // namespace
