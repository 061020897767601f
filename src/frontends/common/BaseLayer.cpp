/*
 * Decides for each frame how many leading draw items can be copied from a kept picture, counting
 * the frames their head stays stable before asking for one.
 */
#include "frontends/common/BaseLayer.h"

#include <algorithm>

namespace frontend {

size_t BaseLayer::SameHead(const std::vector<DrawnItem>& before,
                           const std::vector<DrawnItem>& after) {
    const size_t n = std::min(before.size(), after.size());
    size_t k = 0;
    while (k < n && before[k].key == after[k].key) ++k;
    return k;
}

void BaseLayer::Drop() {
    items_ = 0;
    settled_ = 0;
    settledFrames_ = 0;
}

BaseLayer::Plan BaseLayer::Next(const std::vector<DrawnItem>& before,
                                const std::vector<DrawnItem>& after, bool sameCanvas) {
    if (!sameCanvas) {
        Drop();
        return {};
    }
    const size_t head = SameHead(before, after);
    if (items_ > 0) {
        // Changes after the kept items leave the picture usable.
        if (head >= items_) return {items_, false};
        // Changed inside: what stays the same now has to settle again.
        Drop();
    }

    if (head < kMinItems) {
        settled_ = 0;
        settledFrames_ = 0;
        return {};
    }
    // The minimum keeps only items shared through the whole run: heads of 12, 9 and 11 settle at
    // 9.
    settled_ = settledFrames_ == 0 ? head : std::min(settled_, head);
    if (++settledFrames_ < kSettleFrames) return {};
    items_ = settled_;
    return {items_, true};
}

}  // namespace frontend
