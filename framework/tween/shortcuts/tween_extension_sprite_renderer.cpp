// TweenExtension shortcuts on a sprite renderer, built from the shared whole-value and colour forms.
#include "framework/tween/shortcuts/tween_extension_sprite_renderer.h"

#include "framework/tween/shortcuts/component_shortcut_builders.h"

namespace Zelvane::Tween {
// Turns each colour tween into a call to a shared builder, with the getter and setter fixed as
// template arguments, so nothing here keeps state or touches the renderer itself.
inline namespace TweenExtension {

namespace {
using Engine::SpriteRenderer;
// Template arguments must be compile-time constants, hence constexpr; auto can deduce the type
// only while the accessor has no overloads.
constexpr auto GetColor = &SpriteRenderer::color;
constexpr auto SetColor = &SpriteRenderer::SetColor;
}  // namespace

std::shared_ptr<ITween> TweenColor(SpriteRenderer* spriteRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<GetColor, SetColor>(spriteRenderer, to, duration);
}
// The alpha of `to` never reaches the renderer.
std::shared_ptr<ITween> TweenColorNoAlpha(SpriteRenderer* spriteRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::ColorNoAlpha<GetColor, SetColor>(spriteRenderer, to, duration);
}
std::shared_ptr<ITween> TweenColorAlpha(SpriteRenderer* spriteRenderer, float to, float duration) {
  return ShortcutBuilders::ColorAlpha<GetColor, SetColor>(spriteRenderer, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
