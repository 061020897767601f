/*
 * Samples colour and alpha separately through one piecewise-linear lookup, then overwrites the
 * alpha of the sampled colour.
 */
#include "engine/render/Gradient.h"

namespace engine {

namespace {
template <class Keys, class Value, class Get>
Value Sample(const Keys& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    // Earlier keys lie before t, so the first key reached closes the segment: between times 0.2
    // and 0.6, t = 0.3 gives u = 0.25.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return Lerp(get(keys[i - 1]), get(keys[i]), u);
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = Sample(colorKeys, t, Color::White(), [](const ColorKey& k) { return k.color; });
    c.a = Sample(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace engine
