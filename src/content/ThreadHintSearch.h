#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "game/rules/HintSearch.h"

namespace content {

// The hint's search on a thread of its own, so that the frames go on while a slow position is
// searched. The worker gets a copy of the position (its fixed part is shared and never
// written); the answer is taken on the game's thread by `Poll`. A request dropped while its
// search runs is left to finish and its answer thrown away: the solver cannot be stopped half
// way. The destructor waits for a search under way, at most the few seconds the slowest
// position takes.
class ThreadHintSearch final : public game::rules::HintSearch {
public:
    explicit ThreadHintSearch(game::rules::HintLimits limits = {});
    ~ThreadHintSearch() override;
    ThreadHintSearch(const ThreadHintSearch&) = delete;
    ThreadHintSearch& operator=(const ThreadHintSearch&) = delete;

    void Request(const game::rules::ValueBoard& position, const game::LevelData* level) override;
    void Cancel() override;
    std::optional<game::rules::HintResult> Poll() override;
    bool Pending() const override;

    // Searches begun and finished so far, dropped ones included: lets a test wait for the
    // worker without a clock.
    uint64_t SearchesStarted() const;
    uint64_t SearchesFinished() const;

private:
    void Work();

    const game::rules::HintLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    // The position waiting for the worker, and the number of the request it belongs to.
    std::optional<game::rules::ValueBoard> job_;
    uint64_t jobId_ = 0;
    // The number of the last request; 0 for none or after `Cancel`.
    uint64_t requested_ = 0;
    uint64_t nextId_ = 0;
    std::optional<game::rules::HintResult> answer_;
    uint64_t started_ = 0;
    uint64_t finished_ = 0;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace content
