// TweenExtension shortcuts on a light: colour, intensity and shadow strength. Each returns a value tween, not
// playing; a light destroyed before or during the run ends the tween as completed without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/color.h"
#include "platform/render/light.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenColor(Engine::Light* light, Engine::Color to, float duration);
std::shared_ptr<ITween> TweenIntensity(Engine::Light* light, float to, float duration);
// The name is spelt this way in the public surface; callers rely on it.
std::shared_ptr<ITween> TweenShadowStrenght(Engine::Light* light, float to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
