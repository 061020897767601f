#pragma once

namespace engine {

// Easing curves (Robert Penner's): progress 0..1 in, eased progress out.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when none is set, as in the usual tween libraries.
constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1; every curve gives exactly 0 at 0 and exactly 1 at 1, so a tween lands
// on its end value. Back curves overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
