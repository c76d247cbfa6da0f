// TweenExtension shortcuts on a UI layout element, built from the shared whole-value form; the size members pair
// the width and height members in one group.
#include "framework/tween/shortcuts/tween_extension_layout_element.h"

#include "framework/tween/shortcuts/component_shortcut_builders.h"

namespace Zelvane::Tween {
// Width and height are separate float properties, so each has its own whole-value tween, and a
// size shortcut only splits its vector and groups two of those. The halves share no state: each
// has its own capture record, with its own weak handle to the element, and its own start value. A
// change to how a single width or height is tweened therefore carries over to the matching size
// shortcut.
inline namespace TweenExtension {

using Engine::UI::LayoutElement;

std::shared_ptr<ITween> TweenFlexibleWidth(LayoutElement* layoutElement, float to, float duration) {
  return ShortcutBuilders::WholeValue<&LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth>(
      layoutElement, to, duration);
}
std::shared_ptr<ITween> TweenFlexibleHeight(LayoutElement* layoutElement, float to, float duration) {
  return ShortcutBuilders::WholeValue<&LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight>(
      layoutElement, to, duration);
}
// For a destination of (2, 1) over 0.5 seconds, the group holds a width tween to 2 and then a
// height tween to 1, each lasting 0.5. C++ may evaluate the two arguments in either order, which
// does not matter because each call only builds a tween; Pair fixes the order in the group.
std::shared_ptr<ITween> TweenFlexibleSize(LayoutElement* layoutElement, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::Pair(TweenFlexibleWidth(layoutElement, to.x, duration),
                                TweenFlexibleHeight(layoutElement, to.y, duration));
}

std::shared_ptr<ITween> TweenMinWidth(LayoutElement* layoutElement, float to, float duration) {
  return ShortcutBuilders::WholeValue<&LayoutElement::minWidth, &LayoutElement::SetMinWidth>(layoutElement, to,
                                                                                             duration);
}
std::shared_ptr<ITween> TweenMinHeight(LayoutElement* layoutElement, float to, float duration) {
  return ShortcutBuilders::WholeValue<&LayoutElement::minHeight, &LayoutElement::SetMinHeight>(layoutElement, to,
                                                                                               duration);
}
// Both halves get the full duration, since they run side by side and not one after the other.
std::shared_ptr<ITween> TweenMinSize(LayoutElement* layoutElement, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::Pair(TweenMinWidth(layoutElement, to.x, duration),
                                TweenMinHeight(layoutElement, to.y, duration));
}

std::shared_ptr<ITween> TweenPreferedWidth(LayoutElement* layoutElement, float to, float duration) {
  return ShortcutBuilders::WholeValue<&LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth>(
      layoutElement, to, duration);
}
std::shared_ptr<ITween> TweenPreferedHeight(LayoutElement* layoutElement, float to, float duration) {
  return ShortcutBuilders::WholeValue<&LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight>(
      layoutElement, to, duration);
}
// Returns the group and not a value tween, so callers hold one ITween that stands for both
// dimensions.
std::shared_ptr<ITween> TweenPreferedSize(LayoutElement* layoutElement, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::Pair(TweenPreferedWidth(layoutElement, to.x, duration),
                                TweenPreferedHeight(layoutElement, to.y, duration));
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
