// TweenExtension shortcuts on a camera: aspect, clipping planes, field of view, orthographic size, background
// colour (whole, without alpha, alpha only) and the viewport, normalised or in pixels. Each returns a value tween,
// not playing; a camera destroyed before or during the run ends the tween as completed without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/render/camera.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenAspect(Engine::Camera* camera, float to, float duration);
std::shared_ptr<ITween> TweenBackgroundColor(Engine::Camera* camera, Engine::Color to, float duration);
// All four channels tween; every write keeps the alpha the background has at that moment.
std::shared_ptr<ITween> TweenBackgroundColorNoAlpha(Engine::Camera* camera, Engine::Color to, float duration);
std::shared_ptr<ITween> TweenBackgroundColorAlpha(Engine::Camera* camera, float to, float duration);
std::shared_ptr<ITween> TweenFarClipPlane(Engine::Camera* camera, float to, float duration);
std::shared_ptr<ITween> TweenNearClipPlane(Engine::Camera* camera, float to, float duration);
std::shared_ptr<ITween> TweenFieldOfView(Engine::Camera* camera, float to, float duration);
std::shared_ptr<ITween> TweenOrthoSize(Engine::Camera* camera, float to, float duration);
// The viewport in normalised screen coordinates.
std::shared_ptr<ITween> TweenRect(Engine::Camera* camera, Engine::Rect to, float duration);
// The viewport in screen pixels.
std::shared_ptr<ITween> TweenPixelRect(Engine::Camera* camera, Engine::Rect to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
