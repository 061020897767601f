#pragma once

#include <functional>

namespace game {

// A full-screen advertisement between levels.
class InterstitialService {
public:
    virtual ~InterstitialService() = default;

    // Whether one is ready to show now.
    virtual bool IsReady() const = 0;
    // Shows the ready one; `closed` runs once, when it is gone again, or at once when none could
    // be shown. The service loads the next one itself.
    virtual void Show(std::function<void()> closed) = 0;
};

}  // namespace game
