// TweenExtension shortcuts on a UI scroll view, built from the shared whole-value form.
#include "framework/tween/shortcuts/tween_extension_scroll_rect.h"

#include "framework/tween/shortcuts/shortcut_builders.h"

namespace Zelvane::Tween {
// Tweens the normalized scroll position of a scroll view, as a vector or along one axis. Each
// shortcut binds a getter and setter pair to the shared builder at compile time and keeps no state
// here.
inline namespace TweenExtension {

using Engine::UI::ScrollRect;

std::shared_ptr<ITween> TweenNormalizedPosition(ScrollRect* scrollRect, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::WholeValue<&ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition>(
      scrollRect, to, duration);
}
// Uses the scroll view's own float accessors for this axis, so the whole-value form serves and no
// component of the vector has to be picked out.
std::shared_ptr<ITween> TweenHorizontalNormalizedPosition(ScrollRect* scrollRect, float to, float duration) {
  return ShortcutBuilders::WholeValue<&ScrollRect::horizontalNormalizedPosition,
                                      &ScrollRect::SetHorizontalNormalizedPosition>(scrollRect, to, duration);
}
std::shared_ptr<ITween> TweenVerticalNormalizedPosition(ScrollRect* scrollRect, float to, float duration) {
  return ShortcutBuilders::WholeValue<&ScrollRect::verticalNormalizedPosition,
                                      &ScrollRect::SetVerticalNormalizedPosition>(scrollRect, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
