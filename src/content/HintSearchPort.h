#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The search itself, for whoever runs it: reads a request (`HintRequestText`, in
// PortHintSearch.h), searches and writes the answer. Touches nothing shared, so any thread may
// run it. A request that cannot be read is answered with "error" and why.
std::string AnswerHintRequest(std::string_view request);

}  // namespace content
