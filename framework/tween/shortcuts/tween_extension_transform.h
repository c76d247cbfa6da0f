// TweenExtension shortcuts on a transform: position, rotation (Euler degrees) and scale, world or local, whole or
// one axis. Each returns a value tween, not playing, that moves the property from its value at the start to `to`;
// a transform destroyed before or during the run ends the tween as completed without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "framework/tween/ease/ease.h"
#include "platform/engine/transform.h"
#include "platform/math/vector3.h"

namespace Zelvane::Tween {
// The property shortcuts; further component kinds reopen this namespace in their own headers.
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenPosition(Engine::Transform* transform, Engine::Vector3 to, float duration);
std::shared_ptr<ITween> TweenPositionX(Engine::Transform* transform, float to, float duration);
std::shared_ptr<ITween> TweenPositionY(Engine::Transform* transform, float to, float duration);
std::shared_ptr<ITween> TweenPositionZ(Engine::Transform* transform, float to, float duration);

std::shared_ptr<ITween> TweenLocalPosition(Engine::Transform* transform, Engine::Vector3 to, float duration);
std::shared_ptr<ITween> TweenLocalPositionX(Engine::Transform* transform, float to, float duration);
std::shared_ptr<ITween> TweenLocalPositionY(Engine::Transform* transform, float to, float duration);
std::shared_ptr<ITween> TweenLocalPositionZ(Engine::Transform* transform, float to, float duration);

// World rotation. Fast turns the shorter way from the angles at the first start; Beyond360 goes straight to `to`.
std::shared_ptr<ITween> TweenRotation(Engine::Transform* transform, Engine::Vector3 to, float duration, RotationMode mode);
std::shared_ptr<ITween> TweenRotationX(Engine::Transform* transform, float to, float duration, RotationMode mode);
std::shared_ptr<ITween> TweenRotationY(Engine::Transform* transform, float to, float duration, RotationMode mode);
std::shared_ptr<ITween> TweenRotationZ(Engine::Transform* transform, float to, float duration, RotationMode mode);

// Rotation relative to the parent; TweenLocalRotation takes the shorter turn at every update under Fast.
std::shared_ptr<ITween> TweenLocalRotation(Engine::Transform* transform, Engine::Vector3 to, float duration,
                                           RotationMode mode);
std::shared_ptr<ITween> TweenLocalRotationX(Engine::Transform* transform, float to, float duration, RotationMode mode);
std::shared_ptr<ITween> TweenLocalRotationY(Engine::Transform* transform, float to, float duration, RotationMode mode);
std::shared_ptr<ITween> TweenLocalRotationZ(Engine::Transform* transform, float to, float duration, RotationMode mode);

std::shared_ptr<ITween> TweenLocalScale(Engine::Transform* transform, Engine::Vector3 to, float duration);
std::shared_ptr<ITween> TweenLocalScaleX(Engine::Transform* transform, float to, float duration);
std::shared_ptr<ITween> TweenLocalScaleY(Engine::Transform* transform, float to, float duration);
std::shared_ptr<ITween> TweenLocalScaleZ(Engine::Transform* transform, float to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
