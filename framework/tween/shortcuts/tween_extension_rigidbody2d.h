// TweenExtension shortcut on a 2D physics body: its position, written through the body's move, so each write takes
// effect at the next physics step. Returns a value tween, not playing; a body destroyed before or during the run
// ends the tween as completed without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/vector2.h"
#include "platform/physics/rigidbody2d.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenPosition(Engine::Rigidbody2D* rigidbody2D, Engine::Vector2 to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
