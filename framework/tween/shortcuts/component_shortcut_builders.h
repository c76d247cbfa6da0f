// Building blocks of the TweenExtension shortcuts on components other than transforms: the colour forms that keep
// or replace only the alpha channel, and property pairs run side by side as one group. Built on the capture
// record and target check of shortcut_builders.h.
#pragma once

#include <functional>
#include <memory>

#include "framework/helpers/c.h"
#include "framework/tween/core/group_tween.h"
#include "framework/tween/shortcuts/shortcut_builders.h"
#include "platform/math/color.h"

namespace Zelvane::Tween::ShortcutBuilders {

// Colour without alpha: a tween of all four channels whose every write puts back the alpha the target's colour
// has at that moment, so the alpha of `to` has no effect.
template <auto Get, auto Set, class Target>
std::shared_ptr<ITween> ColorNoAlpha(Target* target, Engine::Color to, float duration) {
  auto capture = MakeCapture(target, to);
  return Tween::To([capture] { return static_cast<Engine::Color>(std::invoke(Get, *capture->target)); },
                   [capture](Engine::Color value) {
                     Target& live = *capture->target;
                     std::invoke(Set, live, C::ChangeAlpha(value, std::invoke(Get, live).a));
                   },
                   [capture] { return capture->to; }, duration, TargetExists(capture));
}

// Alpha only: a float tween of the colour's alpha; each write reads the colour again, so red, green and blue
// follow any change made to them meanwhile.
template <auto Get, auto Set, class Target>
std::shared_ptr<ITween> ColorAlpha(Target* target, float to, float duration) {
  auto capture = MakeCapture(target, to);
  return Tween::To([capture] { return std::invoke(Get, *capture->target).a; },
                   [capture](float value) {
                     Target& live = *capture->target;
                     std::invoke(Set, live, C::ChangeAlpha(std::invoke(Get, live), value));
                   },
                   [capture] { return capture->to; }, duration, TargetExists(capture));
}

// Two single shortcuts run side by side: a new group holding the first, then the second. Each keeps its own start
// value, destination and target check.
inline std::shared_ptr<ITween> Pair(const std::shared_ptr<ITween>& first, const std::shared_ptr<ITween>& second) {
  auto group = std::make_shared<GroupTween>();
  group->Add(first);
  group->Add(second);
  return group;
}

}  // namespace Zelvane::Tween::ShortcutBuilders
