// Angle wrapping for rotation tweens.
#include "framework/tween/ease/angle_utils.h"

#include <algorithm>
#include <cmath>

namespace Zelvane::Tween {

namespace {

// The shortest signed turn from `current` to `target`, in (-180, 180].
float ShortestTurn(float current, float target) {
  float d = target - current;
  // Taking off whole turns brings d into one positive turn, and the next line picks the shorter
  // side: 350 to 10 gives -340, then 20; 10 to 350 gives 340, then -20. Exactly half a turn stays
  // 180.
  d = std::clamp(d - std::floor(d / 360.0F) * 360.0F, 0.0F, 360.0F);
  if (d > 180.0F) d -= 360.0F;
  return d;
}

}  // namespace

float AngleUtils::Clamp360(float eulerAngles) {
  float result = eulerAngles - 360.0F * std::ceil(eulerAngles / 360.0F);
  // Rounding up leaves a value above -360 and at most 0, so 370 becomes -350, then 10, while 360
  // is already 0.
  if (result < 0.0F) result += 360.0F;
  return result;
}

Engine::Vector3 AngleUtils::Clamp360(Engine::Vector3 eulerAngles) {
  return {Clamp360(eulerAngles.x), Clamp360(eulerAngles.y), Clamp360(eulerAngles.z)};
}

Engine::Vector3 AngleUtils::DeltaAngle(Engine::Vector3 current, Engine::Vector3 target) {
  return {ShortestTurn(current.x, target.x), ShortestTurn(current.y, target.y), ShortestTurn(current.z, target.z)};
}

float AngleUtils::GetDestinationAngle(float origin, float destination, RotationMode mode) {
  if (mode == RotationMode::Beyond360) return destination;
  // Only the turn uses wrapped angles; origin keeps its full turns, so 710 to 20 gives 710 + 30 =
  // 740.
  return origin + ShortestTurn(Clamp360(origin), Clamp360(destination));
}

Engine::Vector3 AngleUtils::GetDestinationAngle(Engine::Vector3 origin, Engine::Vector3 destination,
                                                RotationMode mode) {
  if (mode == RotationMode::Beyond360) return destination;
  const Engine::Vector3 turn = DeltaAngle(Clamp360(origin), Clamp360(destination));
  return {origin.x + turn.x, origin.y + turn.y, origin.z + turn.z};
}

}  // namespace Zelvane::Tween
