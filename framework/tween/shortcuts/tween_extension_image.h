// TweenExtension shortcuts on a UI image: its colour whole, without alpha or alpha only, and its fill amount.
// Each returns a value tween, not playing; a target destroyed before or during the run ends the tween as
// completed without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/color.h"
#include "platform/ui/image.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenColor(Engine::UI::Image* image, Engine::Color to, float duration);
// All four channels tween; every write keeps the alpha the colour has at that moment.
std::shared_ptr<ITween> TweenColorNoAlpha(Engine::UI::Image* image, Engine::Color to, float duration);
// Each write reads the colour again and replaces only its alpha.
std::shared_ptr<ITween> TweenColorAlpha(Engine::UI::Image* image, float to, float duration);
std::shared_ptr<ITween> TweenFillAmount(Engine::UI::Image* image, float to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
