/*
 * Reads the root tag of an SVG by plain text search, without an XML parser, and works out how its
 * picture is cut up to fill a target. Parse drops comments, isolates the tag, then takes the size
 * and the optional borders from its attributes through Attribute and Numbers. LayoutFor works from
 * those stored fields alone, so it can be called again for each new target size.
 */
#include "frontends/common/SvgHeader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace frontend {

namespace {

// The value of attribute `name` inside the tag text, or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    // A hit inside a longer name is passed over: for "width", the one in stroke-width follows a
    // '-', not white space, so the search goes on.
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // A whole attribute name: preceded by white space, followed by '='.
        const bool startOk = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t i = pos + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (startOk && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i];
                const size_t end = tag.find(quote, i + 1);
                if (end == std::string_view::npos) return std::nullopt;
                return std::string(tag.substr(i + 1, end - i - 1));
            }
        }
        pos += name.size();
    }
    return std::nullopt;
}

// Reads up to the first thing that is not a number and keeps what came before: "0 0 10px 20" gives
// three values. Callers therefore check for exactly four.
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (!*p) break;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // Nothing was consumed, so going on would loop here forever.
        if (end == p) break;
        out.push_back(v);
        p = end;
    }
    return out;
}

}  // namespace

std::optional<SvgHeader> SvgHeader::Parse(std::string_view source) {
    // Comments may mention anything, "<svg" included.
    std::string text;
    for (size_t pos = 0; pos < source.size();) {
        const size_t open = source.find("<!--", pos);
        text.append(source.substr(pos, open == std::string_view::npos ? open : open - pos));
        if (open == std::string_view::npos) break;
        const size_t close = source.find("-->", open + 4);
        // An unclosed comment swallows the rest of the text.
        pos = close == std::string_view::npos ? source.size() : close + 3;
    }
    size_t start = text.find("<svg");
    // Skips elements whose names merely begin with "svg".
    while (start != std::string::npos && start + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[start + 4])) && text[start + 4] != '>' &&
           text[start + 4] != '/') {
        start = text.find("<svg", start + 4);
    }
    if (start == std::string::npos) return std::nullopt;
    const size_t end = text.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    // A view into `text`, which must stay unchanged while `tag` is in use.
    const std::string_view tag = std::string_view(text).substr(start, end - start);

    SvgHeader h;
    // A size to draw at: a positive float (strtof reads "inf", "nan" and 1e39 as well).
    const auto drawable = [&] {
        return std::isfinite(h.viewWidth) && std::isfinite(h.viewHeight) && h.viewWidth > 0 &&
               h.viewHeight > 0;
    };
    if (auto box = Attribute(tag, "viewBox")) {
        const auto v = Numbers(*box);
        if (v.size() == 4) {
            // Only the size is kept; the box's origin is ignored.
            h.viewWidth = v[2];
            h.viewHeight = v[3];
        }
    }
    if (!drawable()) {
        const auto w = Attribute(tag, "width"), ht = Attribute(tag, "height");
        if (w && ht) {
            // strtof stops at a unit, so "64px" reads as 64.
            h.viewWidth = std::strtof(w->c_str(), nullptr);
            h.viewHeight = std::strtof(ht->c_str(), nullptr);
        }
    }
    if (!drawable()) return std::nullopt;
    if (auto slice = Attribute(tag, "data-slice")) {
        const auto v = Numbers(*slice);
        // The borders must leave some middle to stretch: with a width of 100, 40 and 50 pass but
        // 40 and 60 do not. Refused borders stay zero and the sprite counts as unsliced.
        if (v.size() == 4 && std::all_of(v.begin(), v.end(), [](float x) { return x >= 0; }) &&
            v[0] + v[2] < h.viewWidth && v[1] + v[3] < h.viewHeight) {
            h.left = v[0];
            h.top = v[1];
            h.right = v[2];
            h.bottom = v[3];
        }
    }
    return h;
}

SvgHeader::Layout SvgHeader::LayoutFor(float width, float height, float unitPixels) const {
    Layout out;
    // Written as a negation so that NaN also gives the empty layout.
    if (!(width > 0 && height > 0)) return out;
    if (!sliced()) {
        out.rasterWidth = std::max(1, static_cast<int>(std::lround(width)));
        out.rasterHeight = std::max(1, static_cast<int>(std::lround(height)));
        out.patches.push_back(
            {{0, 0, static_cast<float>(out.rasterWidth), static_cast<float>(out.rasterHeight)},
             {0, 0, width, height}});
        return out;
    }
    const bool sliceX = left + right > 0, sliceY = top + bottom > 0;
    // `s` is pixels per view-box unit. A 100 x 40 box with left and right 20, drawn at 300 x 80,
    // gets s = 2: a 200 x 80 raster whose 40-pixel borders are copied as they are, while its
    // middle stretches from 120 to 220.
    float s = unitPixels > 0 ? unitPixels : 1.0f;
    if (sliceX && !sliceY) s = height / viewHeight;
    if (sliceY && !sliceX) s = width / viewWidth;
    // The borders must fit the target.
    if (sliceX) s = std::min(s, width / (left + right));
    // One scale serves both axes, so the tighter limit wins and corners keep their proportions.
    if (sliceY) s = std::min(s, height / (top + bottom));
    out.rasterWidth = std::max(1, static_cast<int>(std::lround(viewWidth * s)));
    out.rasterHeight = std::max(1, static_cast<int>(std::lround(viewHeight * s)));
    const float rw = static_cast<float>(out.rasterWidth), rh = static_cast<float>(out.rasterHeight);
    // Far borders are measured back from the rounded raster size here and from the exact target
    // size below, so a border is equally wide in both.
    const float sx[4] = {0, left * s, rw - right * s, rw};
    const float sy[4] = {0, top * s, rh - bottom * s, rh};
    const float tx[4] = {0, left * s, width - right * s, width};
    const float ty[4] = {0, top * s, height - bottom * s, height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const Rect dst{tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]};
            // An axis without borders has empty outer bands, so a sprite sliced only left and
            // right yields at most three patches.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            out.patches.push_back({src, dst});
        }
    }
    return out;
}

}  // namespace frontend
