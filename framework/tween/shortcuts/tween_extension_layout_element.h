// TweenExtension shortcuts on a UI layout element: flexible, minimum and preferred width and height, one at a time
// or as a pair (x drives the width, y the height, side by side in one group). Each returns a tween, not playing;
// an element destroyed before or during the run ends it as completed without touching the element.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/vector2.h"
#include "platform/ui/effects.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenFlexibleWidth(Engine::UI::LayoutElement* layoutElement, float to, float duration);
std::shared_ptr<ITween> TweenFlexibleHeight(Engine::UI::LayoutElement* layoutElement, float to, float duration);
std::shared_ptr<ITween> TweenFlexibleSize(Engine::UI::LayoutElement* layoutElement, Engine::Vector2 to, float duration);

std::shared_ptr<ITween> TweenMinWidth(Engine::UI::LayoutElement* layoutElement, float to, float duration);
std::shared_ptr<ITween> TweenMinHeight(Engine::UI::LayoutElement* layoutElement, float to, float duration);
std::shared_ptr<ITween> TweenMinSize(Engine::UI::LayoutElement* layoutElement, Engine::Vector2 to, float duration);

std::shared_ptr<ITween> TweenPreferedWidth(Engine::UI::LayoutElement* layoutElement, float to, float duration);
std::shared_ptr<ITween> TweenPreferedHeight(Engine::UI::LayoutElement* layoutElement, float to, float duration);
std::shared_ptr<ITween> TweenPreferedSize(Engine::UI::LayoutElement* layoutElement, Engine::Vector2 to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
