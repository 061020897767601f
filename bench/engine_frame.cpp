// One engine frame under load: 1,000 live objects whose components do a little work in Update,
// and 1,000 tweens that keep running (endless back-and-forth moves).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "support/CountingAllocator.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/frame"] = double(bench::AllocationCount() - before) /
                                     double(std::max<int64_t>(1, state.iterations()));
}

class Pulse : public engine::Component {
public:
    float phase = 0;

protected:
    void Update() override {
        phase += engine().deltaTime();
        if (phase > 1.0f) phase -= 1.0f;
    }
};

// Fills the engine and runs the first frame, so Starts are done and every tween is playing.
void Populate(engine::Engine& engine, int objects, int tweens, bool withComponents) {
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* obj = engine.scene().CreateObject("tile");
        const engine::Vec3 at{float(i % 40), float(i / 40), 0};
        obj->transform().SetLocalPosition(at);
        if (withComponents) obj->AddComponent<Pulse>();
        if (i < tweens) {
            engine::tween::LocalMove(obj, at + engine::Vec3{0, 0.5f, 0}, 0.4f + 0.002f * (i % 100))
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    engine.Tick(kStep);
}

void BM_EngineFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::Engine engine;
    Populate(engine, count, count, true);
    const long long before = bench::AllocationCount();
    for (auto _ : state) engine.Tick(kStep);
    ReportAllocations(state, before);
    state.counters["objects"] = double(engine.scene().ObjectCount());
    state.counters["tweens"] = double(engine.tweens().ActiveCount());
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The tween step alone, for the share of the frame it takes.
void BM_TweenAdvance(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::Engine engine;
    Populate(engine, count, count, false);
    unsigned long long frame = engine.frameCount();
    const long long before = bench::AllocationCount();
    for (auto _ : state) engine.tweens().Advance(kStep, ++frame);
    ReportAllocations(state, before);
    state.counters["tweens"] = double(engine.tweens().ActiveCount());
}
BENCHMARK(BM_TweenAdvance)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Short tweens ending and being replaced every frame: the cost of starting and sweeping.
void BM_TweenChurn(benchmark::State& state) {
    const int perFrame = int(state.range(0));
    engine::Engine engine;
    std::vector<engine::GameObject*> objs;
    for (int i = 0; i < perFrame; ++i) objs.push_back(engine.scene().CreateObject("tile"));
    for (auto _ : state) {
        for (engine::GameObject* obj : objs) engine::tween::LocalMoveX(obj, 1.0f, 0.0f);
        engine.Tick(kStep);
    }
}
BENCHMARK(BM_TweenChurn)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
