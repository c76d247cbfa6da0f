// TweenExtension shortcuts on a UI graphic, built from the shared whole-value and colour forms.
#include "framework/tween/shortcuts/tween_extension_graphic.h"

#include "framework/tween/shortcuts/component_shortcut_builders.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

namespace {
using Engine::UI::Graphic;
constexpr auto GetColor = &Graphic::color;
constexpr auto SetColor = &Graphic::SetColor;
}  // namespace

std::shared_ptr<ITween> TweenColor(Graphic* graphic, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<GetColor, SetColor>(graphic, to, duration);
}
std::shared_ptr<ITween> TweenColorNoAlpha(Graphic* graphic, Engine::Color to, float duration) {
  return ShortcutBuilders::ColorNoAlpha<GetColor, SetColor>(graphic, to, duration);
}
std::shared_ptr<ITween> TweenColorAlpha(Graphic* graphic, float to, float duration) {
  return ShortcutBuilders::ColorAlpha<GetColor, SetColor>(graphic, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
