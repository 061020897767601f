// The sprite file's SVG header, read by both front ends, and the nine-slice layout drawn from it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontends/common/SvgHeader.h"

namespace {

bool Finite(const frontend::SvgHeader::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto header = frontend::SvgHeader::Parse(text);
    if (!header) return 0;
    // A header read has a size to draw at, and lays out at any target without a non-number.
    if (!(header->viewWidth > 0.0f && header->viewHeight > 0.0f)) __builtin_trap();
    if (!std::isfinite(header->aspect())) __builtin_trap();
    for (const float target : {1.0f, 37.5f, 1024.0f}) {
        const frontend::SvgHeader::Layout layout = header->LayoutFor(target, target * 0.5f, 2.0f);
        for (const frontend::SvgHeader::Patch& patch : layout.patches) {
            if (!Finite(patch.source) || !Finite(patch.target)) __builtin_trap();
        }
    }
    return 0;
}
