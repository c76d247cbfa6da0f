// TweenExtension shortcut on a UI canvas group, built from the shared whole-value form.
#include "framework/tween/shortcuts/tween_extension_canvas_group.h"

#include "framework/tween/shortcuts/shortcut_builders.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

using Engine::UI::CanvasGroup;

std::shared_ptr<ITween> TweenAlpha(CanvasGroup* canvasGroup, float to, float duration) {
  return ShortcutBuilders::WholeValue<&CanvasGroup::alpha, &CanvasGroup::SetAlpha>(canvasGroup, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
