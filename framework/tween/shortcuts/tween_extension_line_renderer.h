// TweenExtension shortcuts on a line renderer: the colour and the width at each end, one end at a time or both
// ends side by side in one group. Each returns a tween, not playing; a renderer destroyed before or during the run
// ends it as completed without touching the renderer.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/color.h"
#include "platform/render/line_renderer.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenStartColor(Engine::LineRenderer* lineRenderer, Engine::Color to, float duration);
std::shared_ptr<ITween> TweenEndColor(Engine::LineRenderer* lineRenderer, Engine::Color to, float duration);
// Start and end colour, each from its own present value to `to`.
std::shared_ptr<ITween> TweenColor(Engine::LineRenderer* lineRenderer, Engine::Color to, float duration);

std::shared_ptr<ITween> TweenStartWidth(Engine::LineRenderer* lineRenderer, float to, float duration);
std::shared_ptr<ITween> TweenEndWidth(Engine::LineRenderer* lineRenderer, float to, float duration);
// Start and end width, each from its own present value to `to`.
std::shared_ptr<ITween> TweenWidth(Engine::LineRenderer* lineRenderer, float to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
