// TweenExtension shortcuts on a 3D physics body: position, and rotation as Euler degrees (all three angles, or x
// and y with z written as 0). Writes go through the body's moves, so they take effect at the next physics step.
// Each returns a value tween, not playing; a body destroyed before or during the run ends the tween as completed
// without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/physics/rigidbody.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenPosition(Engine::Rigidbody* rigidbody, Engine::Vector3 to, float duration);
// From the present Euler angles (each in [0, 360)) straight to `to`; there is no shorter-turn mode.
std::shared_ptr<ITween> TweenRotation(Engine::Rigidbody* rigidbody, Engine::Vector3 to, float duration);
// The x and y Euler angles; every write sets the rotation from (x, y, 0).
std::shared_ptr<ITween> TweenRotation(Engine::Rigidbody* rigidbody, Engine::Vector2 to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
