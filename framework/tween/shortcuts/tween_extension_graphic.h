// TweenExtension shortcuts on a UI graphic: its colour whole, without alpha or alpha only. Each returns a value
// tween, not playing; a target destroyed before or during the run ends the tween as completed without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/color.h"
#include "platform/ui/graphic.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenColor(Engine::UI::Graphic* graphic, Engine::Color to, float duration);
// All four channels tween; every write keeps the alpha the colour has at that moment.
std::shared_ptr<ITween> TweenColorNoAlpha(Engine::UI::Graphic* graphic, Engine::Color to, float duration);
// Each write reads the colour again and replaces only its alpha.
std::shared_ptr<ITween> TweenColorAlpha(Engine::UI::Graphic* graphic, float to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
