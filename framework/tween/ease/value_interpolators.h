// Typed interpolators: apply an ease function to each kind of tweened value, and give the difference and sum of
// two values (used by incremental loops).
#pragma once

#include <string>

#include "framework/tween/ease/ease.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace Zelvane::Tween {

template <class T>
class IInterpolator {
 public:
  virtual ~IInterpolator() = default;
  // Raises ArgumentNullException when `interpolator` is empty.
  virtual T Evaluate(T initialValue, T finalValue, float time, const EaseDelegate& interpolator) = 0;
  virtual T Subtract(T initialValue, T finalValue) = 0;
  virtual T Add(T initialValue, T finalValue) = 0;
};

namespace Detail {
// Raises the argument-null error naming the interpolator class when no ease function is given.
void RequireEase(const EaseDelegate& interpolator, const char* className);
}  // namespace Detail

class FloatInterpolator final : public IInterpolator<float> {
 public:
  static FloatInterpolator& Instance();
  float Evaluate(float initialValue, float finalValue, float time, const EaseDelegate& interpolator) override;
  float Subtract(float initialValue, float finalValue) override;
  float Add(float initialValue, float finalValue) override;
};

class IntInterpolator final : public IInterpolator<int> {
 public:
  static IntInterpolator& Instance();
  // Eased as floats, then truncated toward zero.
  int Evaluate(int initialValue, int finalValue, float time, const EaseDelegate& interpolator) override;
  int Subtract(int initialValue, int finalValue) override;
  int Add(int initialValue, int finalValue) override;
};

class ColorInterpolator final : public IInterpolator<Engine::Color> {
 public:
  static ColorInterpolator& Instance();
  Engine::Color Evaluate(Engine::Color initialValue, Engine::Color finalValue, float time,
                         const EaseDelegate& interpolator) override;
  Engine::Color Subtract(Engine::Color initialValue, Engine::Color finalValue) override;
  Engine::Color Add(Engine::Color initialValue, Engine::Color finalValue) override;
};

class Vector2Interpolator final : public IInterpolator<Engine::Vector2> {
 public:
  static Vector2Interpolator& Instance();
  Engine::Vector2 Evaluate(Engine::Vector2 initialValue, Engine::Vector2 finalValue, float time,
                           const EaseDelegate& interpolator) override;
  Engine::Vector2 Subtract(Engine::Vector2 initialValue, Engine::Vector2 finalValue) override;
  Engine::Vector2 Add(Engine::Vector2 initialValue, Engine::Vector2 finalValue) override;
};

class Vector3Interpolator final : public IInterpolator<Engine::Vector3> {
 public:
  static Vector3Interpolator& Instance();
  Engine::Vector3 Evaluate(Engine::Vector3 initialValue, Engine::Vector3 finalValue, float time,
                           const EaseDelegate& interpolator) override;
  Engine::Vector3 Subtract(Engine::Vector3 initialValue, Engine::Vector3 finalValue) override;
  Engine::Vector3 Add(Engine::Vector3 initialValue, Engine::Vector3 finalValue) override;
};

class Vector4Interpolator final : public IInterpolator<Engine::Vector4> {
 public:
  static Vector4Interpolator& Instance();
  Engine::Vector4 Evaluate(Engine::Vector4 initialValue, Engine::Vector4 finalValue, float time,
                           const EaseDelegate& interpolator) override;
  Engine::Vector4 Subtract(Engine::Vector4 initialValue, Engine::Vector4 finalValue) override;
  Engine::Vector4 Add(Engine::Vector4 initialValue, Engine::Vector4 finalValue) override;
};

class RectInterpolator final : public IInterpolator<Engine::Rect> {
 public:
  static RectInterpolator& Instance();
  Engine::Rect Evaluate(Engine::Rect initialValue, Engine::Rect finalValue, float time,
                        const EaseDelegate& interpolator) override;
  Engine::Rect Subtract(Engine::Rect initialValue, Engine::Rect finalValue) override;
  Engine::Rect Add(Engine::Rect initialValue, Engine::Rect finalValue) override;
};

class QuaternionInterpolator final : public IInterpolator<Engine::Quaternion> {
 public:
  static QuaternionInterpolator& Instance();
  // Spherical interpolation at ease(0, 1, time) clamped to [0, 1], so overshooting eases never pass the target.
  Engine::Quaternion Evaluate(Engine::Quaternion initialValue, Engine::Quaternion finalValue, float time,
                              const EaseDelegate& interpolator) override;
  // inverse(initial) * final.
  Engine::Quaternion Subtract(Engine::Quaternion initialValue, Engine::Quaternion finalValue) override;
  // initial * final.
  Engine::Quaternion Add(Engine::Quaternion initialValue, Engine::Quaternion finalValue) override;
};

// Euler-angle rotation; one per rotation tweener, since it carries the rotation mode.
class Vector3RotationInterpolator final : public IInterpolator<Engine::Vector3> {
 public:
  RotationMode rotationMode = RotationMode::Fast;

  Vector3RotationInterpolator() = default;
  explicit Vector3RotationInterpolator(RotationMode mode) : rotationMode(mode) {}

  // Fast: the final value becomes initial + AngleUtils::DeltaAngle(initial, final) first.
  Engine::Vector3 Evaluate(Engine::Vector3 initialValue, Engine::Vector3 finalValue, float time,
                           const EaseDelegate& interpolator) override;
  Engine::Vector3 Subtract(Engine::Vector3 initialValue, Engine::Vector3 finalValue) override;
  Engine::Vector3 Add(Engine::Vector3 initialValue, Engine::Vector3 finalValue) override;
};

}  // namespace Zelvane::Tween
