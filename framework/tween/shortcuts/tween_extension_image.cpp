// TweenExtension shortcuts on a UI image, built from the shared whole-value and colour forms.
#include "framework/tween/shortcuts/tween_extension_image.h"

#include "framework/tween/shortcuts/component_shortcut_builders.h"

namespace Zelvane::Tween {
// Binds the image's accessors to the shared builders; the pointer type of the first argument tells
// these overloads from those of the same name for other components in this inline namespace.
inline namespace TweenExtension {

namespace {
using Engine::UI::Image;
// One pair serves all three colour forms, so they read and write the same property and differ only
// in which channels a write replaces.
constexpr auto GetColor = &Image::color;
constexpr auto SetColor = &Image::SetColor;
}  // namespace

std::shared_ptr<ITween> TweenColor(Image* image, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<GetColor, SetColor>(image, to, duration);
}
std::shared_ptr<ITween> TweenColorNoAlpha(Image* image, Engine::Color to, float duration) {
  return ShortcutBuilders::ColorNoAlpha<GetColor, SetColor>(image, to, duration);
}
std::shared_ptr<ITween> TweenColorAlpha(Image* image, float to, float duration) {
  return ShortcutBuilders::ColorAlpha<GetColor, SetColor>(image, to, duration);
}
// The destination reaches the setter's tween as given; no range is applied here.
std::shared_ptr<ITween> TweenFillAmount(Image* image, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Image::fillAmount, &Image::SetFillAmount>(image, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
