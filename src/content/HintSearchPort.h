#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/configs/LevelData.h"
#include "game/rules/Hint.h"
#include "game/rules/HintSearch.h"

namespace content {

// A hint's search that a front end runs where the game cannot wait for it (a browser's
// worker), spoken in text, for a front end knows none of the game's types: the request is
// `HintRequestText`, the answer `AnswerHintRequest`'s. Every call comes on the game's thread.
class HintSearchPort {
public:
    virtual ~HintSearchPort() = default;
    // Starts answering `request`; a request before it is dropped and its answer never given.
    virtual void Request(std::string request) = 0;
    // Drops the request asked for, if any.
    virtual void Cancel() = 0;
    // The answer to the last request once it has come, handed over once.
    virtual std::optional<std::string> Poll() = 0;
};

// The request for `position` of `level`: its stored record (as a level in play is kept) on the
// first line, then the level file.
std::string HintRequestText(const game::LevelData& level, const game::rules::ValueBoard& position);
// The search itself, for whoever runs it: reads the request, searches and writes the answer.
// Touches nothing shared, so any thread may run it. A request that cannot be read is answered
// with "error" and why.
std::string AnswerHintRequest(std::string_view request);
// The result an answer holds; false for an answer that cannot be read or says "error".
bool ReadHintAnswer(std::string_view answer, game::rules::HintResult* out, std::string* error);

// The game's hint search over a front end's port. A position that cannot be sent (no level
// record, the level over) is answered here at once: there is nothing to search there.
class PortHintSearch final : public game::rules::HintSearch {
public:
    explicit PortHintSearch(std::shared_ptr<HintSearchPort> port) : port_(std::move(port)) {}
    void Request(const game::rules::ValueBoard& position, const game::LevelData* level) override;
    void Cancel() override;
    std::optional<game::rules::HintResult> Poll() override;
    bool Pending() const override { return pending_; }

private:
    std::shared_ptr<HintSearchPort> port_;
    std::optional<game::rules::HintResult> local_;
    bool pending_ = false;
};

}  // namespace content
