#include "frontends/common/DirtyRegion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace frontend {

PixelBox PixelBox::Union(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Intersection(const PixelBox& o) const {
    const PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1),
                     std::min(y1, o.y1)};
    return r.empty() ? PixelBox{} : r;
}

namespace {

// Far beyond any canvas; keeps the casts to int defined for stray (or infinite) coordinates.
constexpr float kLimit = 1e8f;

float Held(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, -kLimit, kLimit);
}

}  // namespace

PixelBox PixelBox::Around(float x0, float y0, float x1, float y1, int margin) {
    const float left = Held(std::min(x0, x1)), right = Held(std::max(x0, x1));
    const float top = Held(std::min(y0, y1)), bottom = Held(std::max(y0, y1));
    return {static_cast<int>(std::floor(left)) - margin, static_cast<int>(std::floor(top)) - margin,
            static_cast<int>(std::ceil(right)) + margin,
            static_cast<int>(std::ceil(bottom)) + margin};
}

namespace {

// Marks each item of `items` found in `others` (as many times as it is there).
std::vector<bool> Kept(const std::vector<DrawnItem>& items, const std::vector<DrawnItem>& others) {
    std::unordered_map<uint64_t, int> available;
    for (const DrawnItem& o : others) ++available[o.key];
    std::vector<bool> kept(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
        auto it = available.find(items[i].key);
        if (it != available.end() && it->second > 0) {
            --it->second;
            kept[i] = true;
        }
    }
    return kept;
}

// Past this many boxes (a burst of particles), boxes whose centres share a square of
// kBucketPixels (or twice that, and so on, until few are left) are joined first: the pairwise
// merge below costs the cube of the count.
constexpr size_t kManyBoxes = 48;
constexpr int kBucketPixels = 64;

void JoinByBucket(std::vector<PixelBox>& boxes, int bucket) {
    std::unordered_map<uint64_t, size_t> bucketOf;
    std::vector<PixelBox> joined;
    for (const PixelBox& box : boxes) {
        const int64_t bx = ((static_cast<int64_t>(box.x0) + box.x1) / 2) / bucket;
        const int64_t by = ((static_cast<int64_t>(box.y0) + box.y1) / 2) / bucket;
        const uint64_t key = (static_cast<uint64_t>(bx) << 32) ^ static_cast<uint32_t>(by);
        const auto [it, fresh] = bucketOf.try_emplace(key, joined.size());
        if (fresh) {
            joined.push_back(box);
        } else {
            joined[it->second] = joined[it->second].Union(box);
        }
    }
    boxes = std::move(joined);
}

// Merges overlapping boxes, then the pair whose union adds the least area until `maxBoxes`.
void Merge(std::vector<PixelBox>& boxes, int maxBoxes) {
    for (int bucket = kBucketPixels; boxes.size() > kManyBoxes; bucket *= 2) {
        JoinByBucket(boxes, bucket);
    }
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (boxes[i].Intersects(boxes[j])) {
                    boxes[i] = boxes[i].Union(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
        if (merged || static_cast<int>(boxes.size()) <= std::max(1, maxBoxes)) continue;
        long long best = std::numeric_limits<long long>::max();
        size_t bi = 0, bj = 1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const long long cost =
                    boxes[i].Union(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (cost < best) {
                    best = cost;
                    bi = i;
                    bj = j;
                }
            }
        }
        boxes[bi] = boxes[bi].Union(boxes[bj]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
        merged = true;
    }
}

}  // namespace

DirtyRegion DirtyRegion::Between(const std::vector<DrawnItem>& before,
                                 const std::vector<DrawnItem>& after, const PixelBox& canvas,
                                 int maxBoxes, double fullShare) {
    DirtyRegion region;
    const std::vector<bool> keptBefore = Kept(before, after);
    const std::vector<bool> keptAfter = Kept(after, before);

    // The items in both frames must come in the same order, or overlapping ones may now stack
    // the other way round.
    size_t a = 0;
    for (size_t b = 0; b < before.size(); ++b) {
        if (!keptBefore[b]) continue;
        while (!keptAfter[a]) ++a;  // as many kept on each side: one is there
        if (after[a].key != before[b].key) {
            region.full = true;
            return region;
        }
        ++a;
    }

    std::vector<PixelBox> boxes;
    auto add = [&](const DrawnItem& item) {
        const PixelBox box = item.box.Intersection(canvas);
        if (!box.empty()) boxes.push_back(box);
    };
    for (size_t i = 0; i < before.size(); ++i) {
        if (!keptBefore[i]) add(before[i]);
    }
    for (size_t i = 0; i < after.size(); ++i) {
        if (!keptAfter[i]) add(after[i]);
    }
    Merge(boxes, maxBoxes);
    long long covered = 0;
    for (const PixelBox& box : boxes) covered += box.area();
    if (!boxes.empty() &&
        static_cast<double>(covered) >= fullShare * static_cast<double>(canvas.area())) {
        region.full = true;
        return region;
    }
    region.boxes = std::move(boxes);
    return region;
}

bool DirtyRegion::Touches(const PixelBox& box) const {
    if (full) return true;
    for (const PixelBox& b : boxes) {
        if (b.Intersects(box)) return true;
    }
    return false;
}

void KeyHash::Add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    constexpr uint64_t kPrime = 1099511628211ull;
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        uint32_t word;
        std::memcpy(&word, p + i, 4);
        h_ = (h_ ^ word) * kPrime;
    }
    if (i < size) {
        uint32_t word = 0;
        std::memcpy(&word, p + i, size - i);
        // The count of bytes too, so "A" and "A\0" differ.
        h_ = (h_ ^ word ^ (static_cast<uint64_t>(size - i) << 32)) * kPrime;
    }
}

}  // namespace frontend
