#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/HintSearchPort.h"
#include "game/configs/LevelData.h"
#include "game/rules/Hint.h"
#include "game/rules/HintSearch.h"

namespace content {

// The request for `position` of `level`: its stored record (as a level in play is kept) on the
// first line, then the level file.
std::string HintRequestText(const game::LevelData& level, const game::rules::ValueBoard& position);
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
