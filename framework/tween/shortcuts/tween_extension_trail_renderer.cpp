// TweenExtension shortcuts on a trail renderer, built from the shared whole-value, colour and pair forms.
#include "framework/tween/shortcuts/tween_extension_trail_renderer.h"

#include "framework/tween/shortcuts/component_shortcut_builders.h"

namespace Zelvane::Tween {
// Builds tweens for the two ends of a trail. Each single-end shortcut gives that end's getter and
// setter to a shared builder. The shortcuts for both ends call the two single-end ones with the
// same target value and duration and join the results with Pair, so a change to a single-end
// shortcut also changes its combined form.
inline namespace TweenExtension {

namespace {
using Engine::TrailRenderer;
// A getter has to go with the setter of the same end; a mixed pair would read one end and write
// the other.
constexpr auto StartColor = &TrailRenderer::startColor;
constexpr auto SetStartColor = &TrailRenderer::SetStartColor;
constexpr auto EndColor = &TrailRenderer::endColor;
constexpr auto SetEndColor = &TrailRenderer::SetEndColor;
}  // namespace

// The value moved is the trail's own time setting; `duration` is how long the tween takes to move
// it.
std::shared_ptr<ITween> TweenTime(TrailRenderer* trailRenderer, float to, float duration) {
  return ShortcutBuilders::WholeValue<&TrailRenderer::time, &TrailRenderer::SetTime>(trailRenderer, to, duration);
}

std::shared_ptr<ITween> TweenStartColor(TrailRenderer* trailRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<StartColor, SetStartColor>(trailRenderer, to, duration);
}
std::shared_ptr<ITween> TweenEndColor(TrailRenderer* trailRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<EndColor, SetEndColor>(trailRenderer, to, duration);
}
// Each end leaves from its own colour, so a red start and a blue end meet at `to`. C++ does not
// fix which argument is built first, which is harmless because neither call starts its tween.
std::shared_ptr<ITween> TweenColor(TrailRenderer* trailRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::Pair(TweenStartColor(trailRenderer, to, duration),
                                TweenEndColor(trailRenderer, to, duration));
}

// Only red, green and blue of `to` show on the trail; its alpha is never written.
std::shared_ptr<ITween> TweenStartColorNoAlpha(TrailRenderer* trailRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::ColorNoAlpha<StartColor, SetStartColor>(trailRenderer, to, duration);
}
std::shared_ptr<ITween> TweenEndColorNoAlpha(TrailRenderer* trailRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::ColorNoAlpha<EndColor, SetEndColor>(trailRenderer, to, duration);
}
// The ends keep separate alphas, so a trail that fades from 1 to 0 along its length still does so
// after the recolouring.
std::shared_ptr<ITween> TweenColorNoAlpha(TrailRenderer* trailRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::Pair(TweenStartColorNoAlpha(trailRenderer, to, duration),
                                TweenEndColorNoAlpha(trailRenderer, to, duration));
}

std::shared_ptr<ITween> TweenStartColorAlpha(TrailRenderer* trailRenderer, float to, float duration) {
  return ShortcutBuilders::ColorAlpha<StartColor, SetStartColor>(trailRenderer, to, duration);
}
std::shared_ptr<ITween> TweenEndColorAlpha(TrailRenderer* trailRenderer, float to, float duration) {
  return ShortcutBuilders::ColorAlpha<EndColor, SetEndColor>(trailRenderer, to, duration);
}
// Both ends go to the same alpha, which evens out a fade along the trail: alphas 1 and 0 with `to`
// 0.5 both finish at 0.5.
std::shared_ptr<ITween> TweenColorAlpha(TrailRenderer* trailRenderer, float to, float duration) {
  return ShortcutBuilders::Pair(TweenStartColorAlpha(trailRenderer, to, duration),
                                TweenEndColorAlpha(trailRenderer, to, duration));
}

std::shared_ptr<ITween> TweenStartWidth(TrailRenderer* trailRenderer, float to, float duration) {
  return ShortcutBuilders::WholeValue<&TrailRenderer::startWidth, &TrailRenderer::SetStartWidth>(trailRenderer, to,
                                                                                                 duration);
}
std::shared_ptr<ITween> TweenEndWidth(TrailRenderer* trailRenderer, float to, float duration) {
  return ShortcutBuilders::WholeValue<&TrailRenderer::endWidth, &TrailRenderer::SetEndWidth>(trailRenderer, to,
                                                                                             duration);
}
// Starting from widths 1 and 0 with `to` 0.5, a linear ease has them at 0.75 and 0.25 halfway and
// both at 0.5 at the end, so a taper is lost.
std::shared_ptr<ITween> TweenWidth(TrailRenderer* trailRenderer, float to, float duration) {
  return ShortcutBuilders::Pair(TweenStartWidth(trailRenderer, to, duration),
                                TweenEndWidth(trailRenderer, to, duration));
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
