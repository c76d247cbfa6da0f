// TweenExtension shortcuts on a line renderer, built from the shared whole-value and pair forms.
#include "framework/tween/shortcuts/tween_extension_line_renderer.h"

#include "framework/tween/shortcuts/component_shortcut_builders.h"

namespace Zelvane::Tween {
// Builds tweens for the colour and the width at the two ends of a line renderer. A single-end
// shortcut names a getter and a setter as template arguments, so the shared builder is bound to
// that property at compile time and no state is kept here. The two-end shortcuts call the
// single-end ones and group the results, so a change to one end's shortcut reaches the grouped
// form as well.
inline namespace TweenExtension {

using Engine::LineRenderer;

std::shared_ptr<ITween> TweenStartColor(LineRenderer* lineRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<&LineRenderer::startColor, &LineRenderer::SetStartColor>(lineRenderer, to,
                                                                                               duration);
}
std::shared_ptr<ITween> TweenEndColor(LineRenderer* lineRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<&LineRenderer::endColor, &LineRenderer::SetEndColor>(lineRenderer, to,
                                                                                           duration);
}
std::shared_ptr<ITween> TweenColor(LineRenderer* lineRenderer, Engine::Color to, float duration) {
  return ShortcutBuilders::Pair(TweenStartColor(lineRenderer, to, duration), TweenEndColor(lineRenderer, to, duration));
}

std::shared_ptr<ITween> TweenStartWidth(LineRenderer* lineRenderer, float to, float duration) {
  return ShortcutBuilders::WholeValue<&LineRenderer::startWidth, &LineRenderer::SetStartWidth>(lineRenderer, to,
                                                                                               duration);
}
std::shared_ptr<ITween> TweenEndWidth(LineRenderer* lineRenderer, float to, float duration) {
  return ShortcutBuilders::WholeValue<&LineRenderer::endWidth, &LineRenderer::SetEndWidth>(lineRenderer, to,
                                                                                           duration);
}
// Both halves get the same target and duration but have their own start: with a start width of 1
// and an end width of 3, a target of 2 widens one end while it narrows the other.
std::shared_ptr<ITween> TweenWidth(LineRenderer* lineRenderer, float to, float duration) {
  return ShortcutBuilders::Pair(TweenStartWidth(lineRenderer, to, duration), TweenEndWidth(lineRenderer, to, duration));
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
