// The art: every sprite id the content refers to has its SVG file, the files rasterise, and the
// tile sprites tell their direction by the arrow in every skin.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/AssetPaths.h"
#include "content/BoardTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frontends/common/SvgHeader.h"
#include "frontends/common/WorldDrawList.h"
#include "game/configs/BlockConfig.h"
#include "support/GameHarness.h"

namespace frontend {
namespace {

std::string SpritePath(const std::string& id) {
    return content::AssetPath("Assets/Sprites/" + id + ".svg");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// RGBA pixels of the sprite rasterised to fit `size` x `size` (at its own aspect, so one side
// may be shorter); empty when it cannot be.
struct Raster {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};
Raster Rasterise(const std::string& id, int size) {
    Raster r;
    const std::string text = ReadFile(SpritePath(id));
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) return r;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return r;
    r.width = s->w;
    r.height = s->h;
    r.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(&r.rgba[static_cast<size_t>(y) * s->w * 4],
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    }
    SDL_FreeSurface(s);
    return r;
}

// Every sprite id in the content: the whole scene with a board of every piece kind on it, the
// piece templates, the skins and their icons, and the particle dot the front end adds.
std::set<std::string> SpriteIdsInUse() {
    std::set<std::string> ids = {WorldDrawList::kParticleSprite};
    clearway::testing::GameHarness h;
    h.StartGame();
    engine::Scene& scene = h.engine().scene();
    for (const engine::Template& t :
         {content::CellTemplate(1.0f), content::TileTemplate(1.0f), content::SawTemplate(1.0f),
          content::RotatorTemplate(1.0f), content::RotatorArmTemplate(1.0f),
          content::ExplosionTemplate()}) {
        scene.Instantiate(t);
    }
    for (auto* sprite : scene.FindObjectsOfType<engine::SpriteRenderer>(true))
        ids.insert(sprite->sprite);
    for (auto* image : scene.FindObjectsOfType<engine::Image>(true)) ids.insert(image->sprite);
    for (const game::BlockConfig& skin : content::BlockConfigs()) {
        for (const auto& set : skin.blockSetList)
            ids.insert(set.directionSprite.begin(), set.directionSprite.end());
    }
    for (int k = 0; k < content::kSkinCount; ++k) ids.insert(content::SkinIconSpriteId(k));
    ids.erase("");  // flat-colour images
    return ids;
}

TEST(SpriteFilesTest, EverySpriteInUseHasAFileThatRasterises) {
    const std::set<std::string> ids = SpriteIdsInUse();
    EXPECT_GT(ids.size(), 30u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const std::string text = ReadFile(SpritePath(id));
        ASSERT_FALSE(text.empty()) << "no file " << SpritePath(id);
        EXPECT_TRUE(SvgHeader::Parse(text)) << "no <svg> element with a size";
        const Raster r = Rasterise(id, 64);
        ASSERT_EQ(std::max(r.width, r.height), 64) << IMG_GetError();
        // Something is drawn (the cell floor is meant to be faint).
        int drawn = 0;
        for (size_t i = 3; i < r.rgba.size(); i += 4) drawn += r.rgba[i] > 8 ? 1 : 0;
        EXPECT_GT(drawn, 64) << "an empty picture";
    }
}

// The bold white arrow of a tile sprite, as a mask.
std::vector<bool> ArrowMask(const Raster& r) {
    std::vector<bool> mask(static_cast<size_t>(r.width) * r.height);
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            const uint8_t* p = r.At(x, y);
            mask[static_cast<size_t>(y) * r.width + x] =
                p[0] > 245 && p[1] > 245 && p[2] > 245 && p[3] > 200;
        }
    }
    return mask;
}

// A quarter turn counter-clockwise on screen: what points up then points left.
std::vector<bool> TurnLeft(const std::vector<bool>& m, int n) {
    std::vector<bool> out(m.size());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x)
            out[static_cast<size_t>(n - 1 - x) * n + y] = m[static_cast<size_t>(y) * n + x];
    }
    return out;
}

// Shared area over joint area of two n x n masks, once their centres are put together (a
// skin may sit its arrow a little off the tile's centre, on the face above the tile's edge).
double Overlap(const std::vector<bool>& a, const std::vector<bool>& b, int n) {
    auto centre = [n](const std::vector<bool>& m) {
        double sx = 0, sy = 0, count = 0;
        for (int i = 0; i < n * n; ++i) {
            if (!m[static_cast<size_t>(i)]) continue;
            sx += i % n;
            sy += i / n;
            ++count;
        }
        return std::pair<double, double>{count ? sx / count : 0, count ? sy / count : 0};
    };
    const auto [ax, ay] = centre(a);
    const auto [bx, by] = centre(b);
    const int dx = static_cast<int>(std::lround(bx - ax)),
              dy = static_cast<int>(std::lround(by - ay));
    size_t both = 0, either = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool inA = a[static_cast<size_t>(y) * n + x];
            const int bxp = x + dx, byp = y + dy;
            const bool inB =
                bxp >= 0 && byp >= 0 && bxp < n && byp < n && b[static_cast<size_t>(byp) * n + bxp];
            both += inA && inB;
            either += inA || inB;
        }
    }
    return either ? static_cast<double>(both) / static_cast<double>(either) : 0.0;
}

TEST(SpriteFilesTest, EverySkinTellsTheDirectionByItsArrow) {
    constexpr int kSize = 96;
    for (int skin = 0; skin < content::kSkinCount; ++skin) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        const Raster up = Rasterise(content::TileSpriteId(skin, 0), kSize);
        ASSERT_EQ(up.width, kSize);
        ASSERT_EQ(up.height, kSize);
        std::vector<bool> expected = ArrowMask(up);
        // About half the tile, and pointing up: its widest row (the head) in the upper half.
        int top = kSize, bottom = -1, widestRow = 0, widest = 0;
        for (int y = 0; y < kSize; ++y) {
            int width = 0;
            for (int x = 0; x < kSize; ++x) width += expected[static_cast<size_t>(y) * kSize + x];
            if (width > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            if (width > widest) {
                widest = width;
                widestRow = y;
            }
        }
        const double height = static_cast<double>(bottom - top + 1) / kSize;
        EXPECT_GT(height, 0.4);
        EXPECT_LT(height, 0.75);
        EXPECT_LT(widestRow, kSize / 2);
        for (int direction = 1; direction < 4; ++direction) {
            expected = TurnLeft(expected, kSize);
            const Raster tile = Rasterise(content::TileSpriteId(skin, direction), kSize);
            ASSERT_EQ(tile.width, kSize);
            EXPECT_GT(Overlap(expected, ArrowMask(tile), kSize), 0.85)
                << content::TileSpriteId(skin, direction) << " is not the up arrow turned";
        }
    }
}

}  // namespace
}  // namespace frontend
