// The game's sounds are made at start-up: BM_BuildBank makes every clip at the usual device
// rate, BM_Music the longest one alone.
#include <benchmark/benchmark.h>

#include "content/SoundCatalogue.h"
#include "frontends/common/SoundSynth.h"

namespace {

constexpr int kRate = 48000;

void BM_BuildBank(benchmark::State& state) {
    for (auto _ : state) {
        auto bank = frontend::SoundSynth::BuildBank(kRate);
        benchmark::DoNotOptimize(bank);
    }
}
BENCHMARK(BM_BuildBank)->Unit(benchmark::kMillisecond);

void BM_Music(benchmark::State& state) {
    for (auto _ : state) {
        auto clip = frontend::SoundSynth::Synthesize(content::sounds::kMusic, kRate);
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

}  // namespace
