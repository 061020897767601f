#pragma once

#include <cstddef>
#include <vector>

#include "frontends/common/DirtyRegion.h"

namespace frontend {

// The leading items of the draw list that have stayed the same for a few frames (on a board:
// the background and the cells under the pieces), kept drawn in a picture of their own. A
// redrawn box then copies them in one go instead of drawing each of them again, and only the
// items after them are drawn over the copy.
//
// The kept picture is exact as long as those items keep their keys and places at the head of
// the list; the first frame that changes one of them, or changes the canvas, drops it, and it is
// made again once the head has settled.
class BaseLayer {
public:
    struct Plan {
        // The leading items to copy from the kept picture this frame; 0: draw without it.
        size_t items = 0;
        // Whether the kept picture is to be made (again) from this frame's first `items` items
        // before anything is copied from it.
        bool rebuild = false;
    };

    // Fewer leading items than this are not worth a picture of their own.
    static constexpr size_t kMinItems = 8;
    // Frames the head must stay the same before it is kept.
    static constexpr int kSettleFrames = 6;

    // The plan for the frame drawing `after` over the picture of `before`; `sameCanvas` false
    // when that picture cannot be built on (a new canvas size or viewport, sprites turned
    // ready), which drops the kept picture.
    Plan Next(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
              bool sameCanvas);
    // Forgets the kept picture (the page lost it, or it was never drawn).
    void Drop();

    size_t items() const { return items_; }

    // The number of leading items `before` and `after` share, key for key.
    static size_t SameHead(const std::vector<DrawnItem>& before,
                           const std::vector<DrawnItem>& after);

private:
    size_t items_ = 0;
    // The shortest shared head over the frames since it last fell under kMinItems.
    size_t settled_ = 0;
    int settledFrames_ = 0;
};

}  // namespace frontend
