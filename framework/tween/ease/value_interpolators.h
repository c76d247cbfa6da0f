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

// The interpolators of values made of float components (a float, the vectors, a colour, a rectangle): each
// component is eased, subtracted and added on its own. Derived is the concrete class, which Instance() shares
// and the missing-ease error names.
template <class Derived, class T>
class ComponentwiseInterpolator : public IInterpolator<T> {
 public:
  static Derived& Instance();
  T Evaluate(T initialValue, T finalValue, float time, const EaseDelegate& interpolator) override;
  T Subtract(T initialValue, T finalValue) override;
  T Add(T initialValue, T finalValue) override;
};
}  // namespace Detail

class FloatInterpolator final : public Detail::ComponentwiseInterpolator<FloatInterpolator, float> {};

class IntInterpolator final : public IInterpolator<int> {
 public:
  static IntInterpolator& Instance();
  // Eased as floats, then truncated toward zero.
  int Evaluate(int initialValue, int finalValue, float time, const EaseDelegate& interpolator) override;
  int Subtract(int initialValue, int finalValue) override;
  int Add(int initialValue, int finalValue) override;
};

class ColorInterpolator final : public Detail::ComponentwiseInterpolator<ColorInterpolator, Engine::Color> {};
class Vector2Interpolator final : public Detail::ComponentwiseInterpolator<Vector2Interpolator, Engine::Vector2> {};
class Vector3Interpolator final : public Detail::ComponentwiseInterpolator<Vector3Interpolator, Engine::Vector3> {};
class Vector4Interpolator final : public Detail::ComponentwiseInterpolator<Vector4Interpolator, Engine::Vector4> {};
class RectInterpolator final : public Detail::ComponentwiseInterpolator<RectInterpolator, Engine::Rect> {};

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
