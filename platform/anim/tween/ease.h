// Easing functions of the tweening package: the standard families in, out and in-out, and the one default
// ease used wherever a caller does not choose (out-quad).
#pragma once

#include <cstdint>

#include "platform/assets/field_codec.h"

namespace Tweening {

enum class Ease : std::uint8_t {
  Unset = 0,  // "use the package default"
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease of a tween that was given none. Sequences default to Linear (their steps carry their own eases).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for t in [0, 1]; 0 maps to 0 and 1 to 1 exactly. Back and elastic overshoot.
float Evaluate(Ease ease, float t) noexcept;

ZELVANE_ENUM(Ease, {"Unset", Ease::Unset}, {"Linear", Ease::Linear}, {"InSine", Ease::InSine},
             {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},
             {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},
             {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
             {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},
             {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
             {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc},
             {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack},
             {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},
             {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
             {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce})

}  // namespace Tweening
