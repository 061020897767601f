#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/HintSearchPort.h"

namespace frontend {

// The hint's search in a Web Worker of the page (hint_client.js starts it on the first
// request): the game's rules compiled to WebAssembly a second time, so a slow position is
// searched while the page goes on drawing frames. Each request has a number; an answer to any
// but the last is thrown away when it comes.
class WorkerHintSearch final : public content::HintSearchPort {
public:
    void Request(std::string request) override;
    void Cancel() override;
    std::optional<std::string> Poll() override;

private:
    // The number of the request asked for, 0 for none.
    int32_t asked_ = 0;
};

}  // namespace frontend
