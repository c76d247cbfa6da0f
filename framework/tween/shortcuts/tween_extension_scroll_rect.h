// TweenExtension shortcuts on a UI scroll view: the normalised scroll position, both axes or one. Each returns a
// value tween, not playing; a scroll view destroyed before or during the run ends the tween as completed without
// touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/vector2.h"
#include "platform/ui/scroll_rect.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenNormalizedPosition(Engine::UI::ScrollRect* scrollRect, Engine::Vector2 to,
                                                float duration);
std::shared_ptr<ITween> TweenHorizontalNormalizedPosition(Engine::UI::ScrollRect* scrollRect, float to,
                                                          float duration);
std::shared_ptr<ITween> TweenVerticalNormalizedPosition(Engine::UI::ScrollRect* scrollRect, float to,
                                                        float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
