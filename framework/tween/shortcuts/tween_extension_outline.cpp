// TweenExtension shortcuts on a UI outline, built from the shared whole-value and colour forms.
#include "framework/tween/shortcuts/tween_extension_outline.h"

#include "framework/tween/shortcuts/component_shortcut_builders.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

namespace {
using Engine::UI::Outline;
constexpr auto GetColor = &Outline::effectColor;
constexpr auto SetColor = &Outline::SetEffectColor;
}  // namespace

std::shared_ptr<ITween> TweenColor(Outline* outline, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<GetColor, SetColor>(outline, to, duration);
}
std::shared_ptr<ITween> TweenColorNoAlpha(Outline* outline, Engine::Color to, float duration) {
  return ShortcutBuilders::ColorNoAlpha<GetColor, SetColor>(outline, to, duration);
}
std::shared_ptr<ITween> TweenColorAlpha(Outline* outline, float to, float duration) {
  return ShortcutBuilders::ColorAlpha<GetColor, SetColor>(outline, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
