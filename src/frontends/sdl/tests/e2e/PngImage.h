#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace clearway::e2e {

// A screenshot read back for pixel checks.
class PngImage {
public:
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };

    static std::optional<PngImage> Load(const std::string& path, std::string* error);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb At(int x, int y) const;

    // Distinct colours in the whole picture (a blank one has 1).
    size_t DistinctColors() const;
    // Share of the pixels of the square of half-size `radius` around (cx, cy) whose channels
    // are all within `tolerance` of `color`.
    double ShareNear(int cx, int cy, int radius, Rgb color, int tolerance) const;

    static Rgb FromHex(uint32_t hex) {
        return {static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF),
                static_cast<int>(hex & 0xFF)};
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgb_;
};

}  // namespace clearway::e2e
