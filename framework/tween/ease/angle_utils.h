// Angle helpers for rotation tweens, in degrees: wrapping into [0, 360) and the shortest signed turn.
#pragma once

#include "framework/tween/ease/ease.h"
#include "platform/math/vector3.h"

namespace Zelvane::Tween {

class AngleUtils {
 public:
  // The angle in [0, 360).
  static float Clamp360(float eulerAngles);
  static Engine::Vector3 Clamp360(Engine::Vector3 eulerAngles);
  // Per component, the shortest signed turn from current to target, in (-180, 180].
  static Engine::Vector3 DeltaAngle(Engine::Vector3 current, Engine::Vector3 target);
  // Beyond360: destination unchanged. Fast: origin plus the shortest turn between the two wrapped angles.
  static float GetDestinationAngle(float origin, float destination, RotationMode mode);
  static Engine::Vector3 GetDestinationAngle(Engine::Vector3 origin, Engine::Vector3 destination, RotationMode mode);
};

}  // namespace Zelvane::Tween
