// The typed interpolators: per-component easing of tweened values.
#include "framework/tween/ease/value_interpolators.h"

#include <algorithm>

#include "framework/tween/ease/angle_utils.h"
#include "platform/system/convert.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

void Detail::RequireEase(const EaseDelegate& interpolator, const char* className) {
  if (!interpolator) {
    throw System::ArgumentNullException("interpolator",
                                        std::string("Tried to Evaluate with a null EaseDelegate on ") + className);
  }
}

FloatInterpolator& FloatInterpolator::Instance() {
  static FloatInterpolator instance;
  return instance;
}
float FloatInterpolator::Evaluate(float initialValue, float finalValue, float time, const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "FloatInterpolator");
  return interpolator(initialValue, finalValue, time);
}
float FloatInterpolator::Subtract(float initialValue, float finalValue) { return finalValue - initialValue; }
float FloatInterpolator::Add(float initialValue, float finalValue) { return initialValue + finalValue; }

IntInterpolator& IntInterpolator::Instance() {
  static IntInterpolator instance;
  return instance;
}
int IntInterpolator::Evaluate(int initialValue, int finalValue, float time, const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "IntInterpolator");
  return System::FloatToInt(
      interpolator(static_cast<float>(initialValue), static_cast<float>(finalValue), time));
}
// Differences and sums wrap like the runtime's unchecked int arithmetic instead of overflowing.
int IntInterpolator::Subtract(int initialValue, int finalValue) {
  return static_cast<int>(static_cast<unsigned>(finalValue) - static_cast<unsigned>(initialValue));
}
int IntInterpolator::Add(int initialValue, int finalValue) {
  return static_cast<int>(static_cast<unsigned>(initialValue) + static_cast<unsigned>(finalValue));
}

ColorInterpolator& ColorInterpolator::Instance() {
  static ColorInterpolator instance;
  return instance;
}
Engine::Color ColorInterpolator::Evaluate(Engine::Color initialValue, Engine::Color finalValue, float time,
                                          const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "ColorInterpolator");
  return {interpolator(initialValue.r, finalValue.r, time), interpolator(initialValue.g, finalValue.g, time),
          interpolator(initialValue.b, finalValue.b, time), interpolator(initialValue.a, finalValue.a, time)};
}
Engine::Color ColorInterpolator::Subtract(Engine::Color initialValue, Engine::Color finalValue) {
  return {finalValue.r - initialValue.r, finalValue.g - initialValue.g, finalValue.b - initialValue.b,
          finalValue.a - initialValue.a};
}
Engine::Color ColorInterpolator::Add(Engine::Color initialValue, Engine::Color finalValue) {
  return {initialValue.r + finalValue.r, initialValue.g + finalValue.g, initialValue.b + finalValue.b,
          initialValue.a + finalValue.a};
}

Vector2Interpolator& Vector2Interpolator::Instance() {
  static Vector2Interpolator instance;
  return instance;
}
Engine::Vector2 Vector2Interpolator::Evaluate(Engine::Vector2 initialValue, Engine::Vector2 finalValue, float time,
                                              const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "Vector2Interpolator");
  return {interpolator(initialValue.x, finalValue.x, time), interpolator(initialValue.y, finalValue.y, time)};
}
Engine::Vector2 Vector2Interpolator::Subtract(Engine::Vector2 initialValue, Engine::Vector2 finalValue) {
  return {finalValue.x - initialValue.x, finalValue.y - initialValue.y};
}
Engine::Vector2 Vector2Interpolator::Add(Engine::Vector2 initialValue, Engine::Vector2 finalValue) {
  return {initialValue.x + finalValue.x, initialValue.y + finalValue.y};
}

namespace {
Engine::Vector3 EaseEach(Engine::Vector3 from, Engine::Vector3 to, float time, const EaseDelegate& ease) {
  return {ease(from.x, to.x, time), ease(from.y, to.y, time), ease(from.z, to.z, time)};
}
Engine::Vector3 Difference(Engine::Vector3 from, Engine::Vector3 to) {
  return {to.x - from.x, to.y - from.y, to.z - from.z};
}
Engine::Vector3 Sum(Engine::Vector3 a, Engine::Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
}  // namespace

Vector3Interpolator& Vector3Interpolator::Instance() {
  static Vector3Interpolator instance;
  return instance;
}
Engine::Vector3 Vector3Interpolator::Evaluate(Engine::Vector3 initialValue, Engine::Vector3 finalValue, float time,
                                              const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "Vector3Interpolator");
  return EaseEach(initialValue, finalValue, time, interpolator);
}
Engine::Vector3 Vector3Interpolator::Subtract(Engine::Vector3 initialValue, Engine::Vector3 finalValue) {
  return Difference(initialValue, finalValue);
}
Engine::Vector3 Vector3Interpolator::Add(Engine::Vector3 initialValue, Engine::Vector3 finalValue) {
  return Sum(initialValue, finalValue);
}

Vector4Interpolator& Vector4Interpolator::Instance() {
  static Vector4Interpolator instance;
  return instance;
}
Engine::Vector4 Vector4Interpolator::Evaluate(Engine::Vector4 initialValue, Engine::Vector4 finalValue, float time,
                                              const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "Vector4Interpolator");
  return {interpolator(initialValue.x, finalValue.x, time), interpolator(initialValue.y, finalValue.y, time),
          interpolator(initialValue.z, finalValue.z, time), interpolator(initialValue.w, finalValue.w, time)};
}
Engine::Vector4 Vector4Interpolator::Subtract(Engine::Vector4 initialValue, Engine::Vector4 finalValue) {
  return {finalValue.x - initialValue.x, finalValue.y - initialValue.y, finalValue.z - initialValue.z,
          finalValue.w - initialValue.w};
}
Engine::Vector4 Vector4Interpolator::Add(Engine::Vector4 initialValue, Engine::Vector4 finalValue) {
  return {initialValue.x + finalValue.x, initialValue.y + finalValue.y, initialValue.z + finalValue.z,
          initialValue.w + finalValue.w};
}

RectInterpolator& RectInterpolator::Instance() {
  static RectInterpolator instance;
  return instance;
}
Engine::Rect RectInterpolator::Evaluate(Engine::Rect initialValue, Engine::Rect finalValue, float time,
                                        const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "RectInterpolator");
  return {interpolator(initialValue.x, finalValue.x, time), interpolator(initialValue.y, finalValue.y, time),
          interpolator(initialValue.width, finalValue.width, time),
          interpolator(initialValue.height, finalValue.height, time)};
}
Engine::Rect RectInterpolator::Subtract(Engine::Rect initialValue, Engine::Rect finalValue) {
  return {finalValue.x - initialValue.x, finalValue.y - initialValue.y, finalValue.width - initialValue.width,
          finalValue.height - initialValue.height};
}
Engine::Rect RectInterpolator::Add(Engine::Rect initialValue, Engine::Rect finalValue) {
  return {initialValue.x + finalValue.x, initialValue.y + finalValue.y, initialValue.width + finalValue.width,
          initialValue.height + finalValue.height};
}

QuaternionInterpolator& QuaternionInterpolator::Instance() {
  static QuaternionInterpolator instance;
  return instance;
}
Engine::Quaternion QuaternionInterpolator::Evaluate(Engine::Quaternion initialValue, Engine::Quaternion finalValue,
                                                    float time, const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "QuaternionInterpolator");
  const float factor = std::clamp(interpolator(0.0F, 1.0F, time), 0.0F, 1.0F);
  return Engine::Quaternion::Slerp(initialValue, finalValue, factor);
}
Engine::Quaternion QuaternionInterpolator::Subtract(Engine::Quaternion initialValue, Engine::Quaternion finalValue) {
  return Engine::Quaternion::Inverse(initialValue) * finalValue;
}
Engine::Quaternion QuaternionInterpolator::Add(Engine::Quaternion initialValue, Engine::Quaternion finalValue) {
  return initialValue * finalValue;
}

Engine::Vector3 Vector3RotationInterpolator::Evaluate(Engine::Vector3 initialValue, Engine::Vector3 finalValue,
                                                      float time, const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "Vector3RotationInterpolator");
  if (rotationMode == RotationMode::Fast) finalValue = Sum(initialValue, AngleUtils::DeltaAngle(initialValue, finalValue));
  return EaseEach(initialValue, finalValue, time, interpolator);
}
Engine::Vector3 Vector3RotationInterpolator::Subtract(Engine::Vector3 initialValue, Engine::Vector3 finalValue) {
  return Difference(initialValue, finalValue);
}
Engine::Vector3 Vector3RotationInterpolator::Add(Engine::Vector3 initialValue, Engine::Vector3 finalValue) {
  return Sum(initialValue, finalValue);
}

}  // namespace Zelvane::Tween
