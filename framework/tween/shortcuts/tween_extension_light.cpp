// TweenExtension shortcuts on a light, built from the shared whole-value form.
#include "framework/tween/shortcuts/tween_extension_light.h"

#include "framework/tween/shortcuts/shortcut_builders.h"

namespace Zelvane::Tween {
// Each function ties one light property to the whole-value builder, which deduces the tweened type
// from the destination: a colour for the first, a float for the others.
inline namespace TweenExtension {

using Engine::Light;

// All four channels are written, alpha included, so the destination's alpha counts here.
std::shared_ptr<ITween> TweenColor(Light* light, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<&Light::color, &Light::SetColor>(light, to, duration);
}
std::shared_ptr<ITween> TweenIntensity(Light* light, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Light::intensity, &Light::SetIntensity>(light, to, duration);
}
std::shared_ptr<ITween> TweenShadowStrenght(Light* light, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Light::shadowStrength, &Light::SetShadowStrength>(light, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
