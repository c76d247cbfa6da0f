// TweenExtension shortcuts on a trail renderer: the trail time, and the colour (whole, without alpha, alpha only)
// and width at each end, one end at a time or both ends side by side in one group. Each returns a tween, not
// playing; a renderer destroyed before or during the run ends it as completed without touching the renderer.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/color.h"
#include "platform/render/trail_renderer.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenTime(Engine::TrailRenderer* trailRenderer, float to, float duration);

std::shared_ptr<ITween> TweenStartColor(Engine::TrailRenderer* trailRenderer, Engine::Color to, float duration);
std::shared_ptr<ITween> TweenEndColor(Engine::TrailRenderer* trailRenderer, Engine::Color to, float duration);
std::shared_ptr<ITween> TweenColor(Engine::TrailRenderer* trailRenderer, Engine::Color to, float duration);

// All four channels tween; every write keeps the alpha that end has at that moment.
std::shared_ptr<ITween> TweenStartColorNoAlpha(Engine::TrailRenderer* trailRenderer, Engine::Color to, float duration);
std::shared_ptr<ITween> TweenEndColorNoAlpha(Engine::TrailRenderer* trailRenderer, Engine::Color to, float duration);
std::shared_ptr<ITween> TweenColorNoAlpha(Engine::TrailRenderer* trailRenderer, Engine::Color to, float duration);

// Each write reads that end's colour again and replaces only its alpha.
std::shared_ptr<ITween> TweenStartColorAlpha(Engine::TrailRenderer* trailRenderer, float to, float duration);
std::shared_ptr<ITween> TweenEndColorAlpha(Engine::TrailRenderer* trailRenderer, float to, float duration);
std::shared_ptr<ITween> TweenColorAlpha(Engine::TrailRenderer* trailRenderer, float to, float duration);

std::shared_ptr<ITween> TweenStartWidth(Engine::TrailRenderer* trailRenderer, float to, float duration);
std::shared_ptr<ITween> TweenEndWidth(Engine::TrailRenderer* trailRenderer, float to, float duration);
std::shared_ptr<ITween> TweenWidth(Engine::TrailRenderer* trailRenderer, float to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
