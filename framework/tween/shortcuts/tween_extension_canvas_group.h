// TweenExtension shortcut on a UI canvas group: the group alpha. Returns a value tween, not playing; a group
// destroyed before or during the run ends the tween as completed without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/ui/canvas.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenAlpha(Engine::UI::CanvasGroup* canvasGroup, float to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
