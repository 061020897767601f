/*
 * Runs hint searches one at a time on a worker thread, passing work through one-place slots
 * guarded by mutex_. Request fills job_ and wakes Work, which empties it, searches, and leaves the
 * result in answer_ for Poll. A newer request replaces a waiting one, and request numbers decide
 * whether a result is still wanted.
 */
#include "content/ThreadHintSearch.h"

#include <utility>

namespace content {

// The thread starts at once, so worker_ must stay the last member: everything Work uses is then
// already constructed.
ThreadHintSearch::ThreadHintSearch(game::rules::HintLimits limits)
    : limits_(limits), worker_([this] { Work(); }) {}

ThreadHintSearch::~ThreadHintSearch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        job_.reset();
    }
    wake_.notify_all();
    worker_.join();
}

void ThreadHintSearch::Request(const game::rules::ValueBoard& position,
                               const game::LevelData* /*level*/) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Numbers start at 1, which leaves 0 free to mean that nothing is asked for.
        requested_ = ++nextId_;
        job_ = position;
        jobId_ = requested_;
        answer_.reset();
    }
    wake_.notify_all();
}

void ThreadHintSearch::Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = 0;
    job_.reset();
    answer_.reset();
}

std::optional<game::rules::HintResult> ThreadHintSearch::Poll() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!answer_) return std::nullopt;
    requested_ = 0;
    return std::exchange(answer_, std::nullopt);
}

bool ThreadHintSearch::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_ != 0;
}

uint64_t ThreadHintSearch::SearchesStarted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

uint64_t ThreadHintSearch::SearchesFinished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

void ThreadHintSearch::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || job_.has_value(); });
        if (quit_) return;
        const game::rules::ValueBoard position = std::move(*job_);
        const uint64_t id = jobId_;
        job_.reset();
        ++started_;
        lock.unlock();
        // Runs unlocked, so Request, Cancel and Poll do not wait for the search.
        game::rules::HintResult hint = game::rules::FindHint(position, limits_);
        lock.lock();
        ++finished_;
        // Only the request still asked for gets its answer.
        if (id == requested_) answer_ = std::move(hint);
    }
}

}  // namespace content
