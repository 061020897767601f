#pragma once

#include <cstdint>
#include <vector>

namespace frontend {

// A rectangle of whole canvas pixels, x0 and y0 in, x1 and y1 out.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelBox Union(const PixelBox& o) const;
    PixelBox Intersection(const PixelBox& o) const;
    // The smallest box of whole pixels holding x0..x1 by y0..y1, grown by `margin` pixels on
    // every side (for antialiased edges and smoothed images).
    static PixelBox Around(float x0, float y0, float x1, float y1, int margin);
    bool operator==(const PixelBox&) const = default;
};

// One thing a frame draws: `key` stands for everything that decides its pixels (two items with
// the same key draw the same pixels), `box` holds every pixel it may touch.
struct DrawnItem {
    uint64_t key = 0;
    PixelBox box;
};

// What has to be drawn again to turn the picture of one frame's items into the next one's,
// items being drawn in list order, each over the ones before it.
//
// Items found in both frames (equal keys, matched as many times as they appear in both) draw
// the same pixels; when they also keep their order, every pixel no other item touches is the
// same in both pictures. Only the boxes of the items gone and the items new can differ, and
// redrawing the new frame's items clipped to those boxes gives the full redraw's picture.
struct DirtyRegion {
    // Whether the whole canvas is to be drawn: items in both frames changed order, or the
    // changed boxes cover most of it anyway.
    bool full = false;
    // Otherwise the boxes to draw again, inside the canvas and apart; none when nothing
    // changed.
    std::vector<PixelBox> boxes;

    bool nothing() const { return !full && boxes.empty(); }

    // At most `maxBoxes` boxes (boxes close together are merged, which may take in pixels that
    // did not change); the whole canvas once they would cover `fullShare` of it.
    static DirtyRegion Between(const std::vector<DrawnItem>& before,
                               const std::vector<DrawnItem>& after, const PixelBox& canvas,
                               int maxBoxes = 8, double fullShare = 0.6);

    // Whether an item within `box` is under any of the boxes to draw again.
    bool Touches(const PixelBox& box) const;
};

// FNV-1a over 32-bit words (64-bit state), for items' keys: feed it everything that decides
// what an item draws. Bytes left over past the last whole word count as one more word.
class KeyHash {
public:
    void Add(const void* data, std::size_t size);
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

}  // namespace frontend
