#pragma once

#include <functional>

namespace game {

// The player's privacy consent, as the game needs it: asked once at start-up, read before
// anything identifying is sent, and asked again from the settings' "Ad choices".
class ConsentService {
public:
    virtual ~ConsentService() = default;

    // Asks the player unless this run already has an answer; `handled` runs once it has (at once
    // when it already has). Services that identify the player start from there.
    virtual void Ask(std::function<void()> handled) = 0;
    // The answer as it stands: whether ads may be personalised. False until known.
    virtual bool Answer() const = 0;
    // Asks again; the new answer applies from the next request on.
    virtual void Reopen() = 0;
};

}  // namespace game
