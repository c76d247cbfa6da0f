// The typed interpolators: per-component easing of tweened values.
#include "framework/tween/ease/value_interpolators.h"

#include <algorithm>

#include "framework/tween/ease/angle_utils.h"
#include "platform/system/convert.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

// Eases typed values by running the ease on each component, or for quaternions by easing one
// factor and using it in a spherical interpolation. Each Evaluate first calls this guard, which
// throws ArgumentNullException naming the class, so a null ease fails before any component is
// computed. Subtract gives the change from the first value to the second and Add applies such a
// change. The componentwise classes share one template over the EachComponent overloads; int,
// quaternion and Euler rotation have their own code.
void Detail::RequireEase(const EaseDelegate& interpolator, const char* className) {
  if (!interpolator) {
    throw System::ArgumentNullException("interpolator",
                                        std::string("Tried to Evaluate with a null EaseDelegate on ") + className);
  }
}

namespace {
// Applies op to each pair of matching components. The braced lists run op in component order (x, y, z, w;
// r, g, b, a), so an ease with side effects sees the components in that order.
template <class Op>
float EachComponent(float a, float b, Op op) {
  // The scalar case lets EaseEach, Difference and Sum treat float like the vector types.
  return op(a, b);
}
template <class Op>
Engine::Vector2 EachComponent(Engine::Vector2 a, Engine::Vector2 b, Op op) {
  return {op(a.x, b.x), op(a.y, b.y)};
}
template <class Op>
Engine::Vector3 EachComponent(Engine::Vector3 a, Engine::Vector3 b, Op op) {
  return {op(a.x, b.x), op(a.y, b.y), op(a.z, b.z)};
}
template <class Op>
Engine::Vector4 EachComponent(Engine::Vector4 a, Engine::Vector4 b, Op op) {
  return {op(a.x, b.x), op(a.y, b.y), op(a.z, b.z), op(a.w, b.w)};
}
template <class Op>
Engine::Color EachComponent(Engine::Color a, Engine::Color b, Op op) {
  return {op(a.r, b.r), op(a.g, b.g), op(a.b, b.b), op(a.a, b.a)};
}
template <class Op>
Engine::Rect EachComponent(Engine::Rect a, Engine::Rect b, Op op) {
  // Width and height are eased as sizes, not as the far corner's position.
  return {op(a.x, b.x), op(a.y, b.y), op(a.width, b.width), op(a.height, b.height)};
}

template <class T>
T EaseEach(T from, T to, float time, const EaseDelegate& ease) {
  // The lambda holds references to time and ease, which is sound because EachComponent finishes
  // with it before returning.
  return EachComponent(from, to, [&](float a, float b) { return ease(a, b, time); });
}
template <class T>
T Difference(T from, T to) {
  // Second minus first, so that Sum(from, Difference(from, to)) leads back to to, up to float
  // rounding.
  return EachComponent(from, to, [](float a, float b) { return b - a; });
}
template <class T>
T Sum(T a, T b) {
  return EachComponent(a, b, [](float x, float y) { return x + y; });
}

// Fallback for a class without a specialisation; the null-ease message would then end with no
// class name.
template <class Derived>
constexpr const char* kClassName = "";
template <>
constexpr const char* kClassName<FloatInterpolator> = "FloatInterpolator";
template <>
constexpr const char* kClassName<ColorInterpolator> = "ColorInterpolator";
template <>
constexpr const char* kClassName<Vector2Interpolator> = "Vector2Interpolator";
template <>
constexpr const char* kClassName<Vector3Interpolator> = "Vector3Interpolator";
template <>
constexpr const char* kClassName<Vector4Interpolator> = "Vector4Interpolator";
template <>
constexpr const char* kClassName<RectInterpolator> = "RectInterpolator";
}  // namespace

template <class Derived, class T>
Derived& Detail::ComponentwiseInterpolator<Derived, T>::Instance() {
  // Built on the first call, once per Derived, and shared by all callers; C++ makes that
  // initialisation thread-safe.
  static Derived instance;
  return instance;
}
template <class Derived, class T>
T Detail::ComponentwiseInterpolator<Derived, T>::Evaluate(T initialValue, T finalValue, float time,
                                                          const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, kClassName<Derived>);
  return EaseEach(initialValue, finalValue, time, interpolator);
}
template <class Derived, class T>
T Detail::ComponentwiseInterpolator<Derived, T>::Subtract(T initialValue, T finalValue) {
  return Difference(initialValue, finalValue);
}
template <class Derived, class T>
T Detail::ComponentwiseInterpolator<Derived, T>::Add(T initialValue, T finalValue) {
  return Sum(initialValue, finalValue);
}

// The template's members are defined in this source file, so other files can link only to the
// pairs instantiated here. A new componentwise type needs a line here, a kClassName entry and an
// EachComponent overload.
template class Detail::ComponentwiseInterpolator<FloatInterpolator, float>;
template class Detail::ComponentwiseInterpolator<ColorInterpolator, Engine::Color>;
template class Detail::ComponentwiseInterpolator<Vector2Interpolator, Engine::Vector2>;
template class Detail::ComponentwiseInterpolator<Vector3Interpolator, Engine::Vector3>;
template class Detail::ComponentwiseInterpolator<Vector4Interpolator, Engine::Vector4>;
template class Detail::ComponentwiseInterpolator<RectInterpolator, Engine::Rect>;

IntInterpolator& IntInterpolator::Instance() {
  static IntInterpolator instance;
  return instance;
}
int IntInterpolator::Evaluate(int initialValue, int finalValue, float time, const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "IntInterpolator");
  // The endpoints pass through float, which is exact only up to 16777216 in magnitude; 16777217
  // already becomes 16777216 before easing.
  return System::FloatToInt(
      interpolator(static_cast<float>(initialValue), static_cast<float>(finalValue), time));
}
// Differences and sums wrap like the runtime's unchecked int arithmetic instead of overflowing.
int IntInterpolator::Subtract(int initialValue, int finalValue) {
  // Unsigned arithmetic is what gives the wrap: Subtract(-1, 2147483647) yields -2147483648.
  return static_cast<int>(static_cast<unsigned>(finalValue) - static_cast<unsigned>(initialValue));
}
// Undoes Subtract even after a wrap: -1 plus -2147483648 comes back as 2147483647.
int IntInterpolator::Add(int initialValue, int finalValue) {
  return static_cast<int>(static_cast<unsigned>(initialValue) + static_cast<unsigned>(finalValue));
}

QuaternionInterpolator& QuaternionInterpolator::Instance() {
  static QuaternionInterpolator instance;
  return instance;
}
Engine::Quaternion QuaternionInterpolator::Evaluate(Engine::Quaternion initialValue, Engine::Quaternion finalValue,
                                                    float time, const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "QuaternionInterpolator");
  // Easing from 0 to 1 turns the ease into a plain factor. The clamp means curves that overshoot,
  // such as OutBack, hold at the end rotation instead of passing it.
  const float factor = std::clamp(interpolator(0.0F, 1.0F, time), 0.0F, 1.0F);
  return Engine::Quaternion::Slerp(initialValue, finalValue, factor);
}
Engine::Quaternion QuaternionInterpolator::Subtract(Engine::Quaternion initialValue, Engine::Quaternion finalValue) {
  // The change is expressed relative to the initial rotation, so Add(initial, change) restores the
  // final one for unit quaternions. Multiplication order matters, as quaternion products do not
  // commute.
  return Engine::Quaternion::Inverse(initialValue) * finalValue;
}
Engine::Quaternion QuaternionInterpolator::Add(Engine::Quaternion initialValue, Engine::Quaternion finalValue) {
  // The change must be the right-hand operand to match Subtract.
  return initialValue * finalValue;
}

Engine::Vector3 Vector3RotationInterpolator::Evaluate(Engine::Vector3 initialValue, Engine::Vector3 finalValue,
                                                      float time, const EaseDelegate& interpolator) {
  Detail::RequireEase(interpolator, "Vector3RotationInterpolator");
  // In Fast mode the target becomes the start plus the angle delta. Otherwise the given angles are
  // eased as they stand, so 0 to 720 turns through all 720 degrees.
  if (rotationMode == RotationMode::Fast) finalValue = Sum(initialValue, AngleUtils::DeltaAngle(initialValue, finalValue));
  return EaseEach(initialValue, finalValue, time, interpolator);
}
Engine::Vector3 Vector3RotationInterpolator::Subtract(Engine::Vector3 initialValue, Engine::Vector3 finalValue) {
  // Takes no account of rotationMode: from 350 to 10 the difference is -340.
  return Difference(initialValue, finalValue);
}
Engine::Vector3 Vector3RotationInterpolator::Add(Engine::Vector3 initialValue, Engine::Vector3 finalValue) {
  return Sum(initialValue, finalValue);
}

}  // namespace Zelvane::Tween
