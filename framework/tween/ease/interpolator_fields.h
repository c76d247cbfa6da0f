// Template fields for the ease selector: include this where a component with an Interpolator field registers its
// fields (the including library links platform_assets). In templates:
//   "motion": {"ease": "OutBack", "strength": 0.5, "customCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}
// An empty or absent key list means no custom curve.
#pragma once

#include <vector>

#include "framework/tween/ease/interpolator.h"
#include "platform/assets/field_table.h"

namespace Zelvane::Tween {

// Maps the ease selector to and from named template fields. The enum tables pair each template
// name with its value, and the two DescribeFields overloads list the fields of a key and of the
// selector. The custom curve has no direct member binding: a getter flattens it to a list of
// CurveKey and a setter rebuilds it, so both must carry the same four numbers per key.
ZELVANE_ENUM(Ease, {"CustomCurve", Ease::CustomCurve}, {"Linear", Ease::Linear}, {"InSine", Ease::InSine},
             {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},
             {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},
             {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
             {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},
             {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
             {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc},
             {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack},
             {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},
             {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce},
             {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce}, {"Accelerate", Ease::Accelerate},
             {"Decelerate", Ease::Decelerate}, {"AccelerateDecelerate", Ease::AccelerateDecelerate},
             {"Anticipate", Ease::Anticipate}, {"Overshoot", Ease::Overshoot},
             {"AnticipateOvershoot", Ease::AnticipateOvershoot}, {"Bounce", Ease::Bounce},
             {"Parabolic", Ease::Parabolic}, {"Sine", Ease::Sine})

ZELVANE_ENUM(RotationMode, {"Fast", RotationMode::Fast}, {"Beyond360", RotationMode::Beyond360})

// One key of a custom curve as written in templates.
struct CurveKey {
  // The order of these members matters, because the getter below fills a CurveKey by position from
  // time, value, inTangent and outTangent.
  float time = 0.0F;
  float value = 0.0F;
  float inTangent = 0.0F;
  float outTangent = 0.0F;
};

// These names are the keys used in templates, so renaming one breaks existing data even though the
// C++ still compiles.
inline void DescribeFields(Engine::FieldTable<CurveKey>& fields) {
  fields.Add("time", &CurveKey::time)
      .Add("value", &CurveKey::value)
      .Add("inTangent", &CurveKey::inTangent)
      .Add("outTangent", &CurveKey::outTangent);
}

inline void DescribeFields(Engine::FieldTable<Interpolator>& fields) {
  fields.Add("ease", &Interpolator::ease)
      .Add("strength", &Interpolator::strength)
      .Add(
          "customCurve",
          [](const Interpolator& selector) {
            std::vector<CurveKey> keys;
            // A selector without a curve yields an empty list, which the setter turns back into no
            // curve, so the round trip keeps that state.
            if (selector.customCurve) {
              for (const Engine::Keyframe& k : selector.customCurve->keys()) {
                keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
              }
            }
            return keys;
          },
          [](Interpolator& selector, std::vector<CurveKey> keys) {
            if (keys.empty()) {
              // Drops any earlier curve. With ease still set to CustomCurve, operator[] then
              // returns t unchanged.
              selector.customCurve.reset();
              return;
            }
            std::vector<Engine::Keyframe> frames;
            // Keys pass over in the order given; nothing here sorts them or checks for repeated
            // times.
            for (const CurveKey& k : keys) frames.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
            // Replaces the whole curve rather than merging, so keys missing from the new list are
            // gone.
            selector.customCurve = Engine::AnimationCurve(std::move(frames));
          });
}

}  // namespace Zelvane::Tween
