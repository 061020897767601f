#pragma once

namespace game {

// The strip of advertising at the bottom of the screen.
class BannerService {
public:
    virtual ~BannerService() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace game
