// TweenExtension shortcuts on a transform, built from the shared whole-value, one-axis and rotation forms.
#include "framework/tween/shortcuts/tween_extension_transform.h"

#include "framework/tween/shortcuts/shortcut_builders.h"

namespace Zelvane::Tween {
// Maps each transform property to a shared builder, choosing the accessor pair, and for single
// axes the component, at compile time. Positions and scale use the whole-value or one-component
// form, while rotations use forms that also take the RotationMode. World and local versions differ
// in the accessor pair they name, except for the whole local rotation, which also uses a different
// builder. The functions keep no state.
inline namespace TweenExtension {

namespace {
using Engine::Transform;
using ShortcutBuilders::Axis;
// Getter and setter must belong to the same space: reading the world position and writing it as a
// local one would make a child of a moved parent jump.
constexpr auto Position = &Transform::position;
constexpr auto SetPosition = &Transform::SetPosition;
constexpr auto LocalPosition = &Transform::localPosition;
constexpr auto SetLocalPosition = &Transform::SetLocalPosition;
constexpr auto Euler = &Transform::eulerAngles;
constexpr auto SetEuler = &Transform::SetEulerAngles;
constexpr auto LocalEuler = &Transform::localEulerAngles;
constexpr auto SetLocalEuler = &Transform::SetLocalEulerAngles;
constexpr auto LocalScale = &Transform::localScale;
constexpr auto SetLocalScale = &Transform::SetLocalScale;
}  // namespace

std::shared_ptr<ITween> TweenPosition(Transform* transform, Engine::Vector3 to, float duration) {
  return ShortcutBuilders::WholeValue<Position, SetPosition>(transform, to, duration);
}
// The axis is a template argument, so `to` is a single number in world units, not an offset from
// the present position.
std::shared_ptr<ITween> TweenPositionX(Transform* transform, float to, float duration) {
  return ShortcutBuilders::OneComponent<Position, SetPosition, Axis::X>(transform, to, duration);
}
std::shared_ptr<ITween> TweenPositionY(Transform* transform, float to, float duration) {
  return ShortcutBuilders::OneComponent<Position, SetPosition, Axis::Y>(transform, to, duration);
}
std::shared_ptr<ITween> TweenPositionZ(Transform* transform, float to, float duration) {
  return ShortcutBuilders::OneComponent<Position, SetPosition, Axis::Z>(transform, to, duration);
}

std::shared_ptr<ITween> TweenLocalPosition(Transform* transform, Engine::Vector3 to, float duration) {
  return ShortcutBuilders::WholeValue<LocalPosition, SetLocalPosition>(transform, to, duration);
}
// Here `to` is measured in the parent's space, so the same number can mean another world place
// than in TweenPositionX.
std::shared_ptr<ITween> TweenLocalPositionX(Transform* transform, float to, float duration) {
  return ShortcutBuilders::OneComponent<LocalPosition, SetLocalPosition, Axis::X>(transform, to, duration);
}
std::shared_ptr<ITween> TweenLocalPositionY(Transform* transform, float to, float duration) {
  return ShortcutBuilders::OneComponent<LocalPosition, SetLocalPosition, Axis::Y>(transform, to, duration);
}
std::shared_ptr<ITween> TweenLocalPositionZ(Transform* transform, float to, float duration) {
  return ShortcutBuilders::OneComponent<LocalPosition, SetLocalPosition, Axis::Z>(transform, to, duration);
}

// From 350 to 10 degrees, Fast turns 20 degrees forward through 360, while Beyond360 runs back
// through 340 degrees. Full spins therefore need Beyond360: from 0 to 720 it makes two turns,
// where Fast has no way to go.
std::shared_ptr<ITween> TweenRotation(Transform* transform, Engine::Vector3 to, float duration, RotationMode mode) {
  return ShortcutBuilders::EulerAngles<Euler, SetEuler>(transform, to, duration, mode);
}
// The mode works on this one angle: from 10 to 350, Fast turns back by 20 degrees and Beyond360
// goes forward by 340.
std::shared_ptr<ITween> TweenRotationX(Transform* transform, float to, float duration, RotationMode mode) {
  return ShortcutBuilders::EulerAngle<Euler, SetEuler, Axis::X>(transform, to, duration, mode);
}
std::shared_ptr<ITween> TweenRotationY(Transform* transform, float to, float duration, RotationMode mode) {
  return ShortcutBuilders::EulerAngle<Euler, SetEuler, Axis::Y>(transform, to, duration, mode);
}
std::shared_ptr<ITween> TweenRotationZ(Transform* transform, float to, float duration, RotationMode mode) {
  return ShortcutBuilders::EulerAngle<Euler, SetEuler, Axis::Z>(transform, to, duration, mode);
}

std::shared_ptr<ITween> TweenLocalRotation(Transform* transform, Engine::Vector3 to, float duration,
                                           RotationMode mode) {
  // This is the one rotation shortcut built on EulerAnglesRotation. Using EulerAngles, as
  // TweenRotation does, would fix the turn under Fast at the first start instead of choosing it at
  // every update.
  return ShortcutBuilders::EulerAnglesRotation<LocalEuler, SetLocalEuler>(transform, to, duration, mode);
}
// The single local axes share the EulerAngle builder with the world ones, so they do not choose
// the turn again at every update as TweenLocalRotation does.
std::shared_ptr<ITween> TweenLocalRotationX(Transform* transform, float to, float duration, RotationMode mode) {
  return ShortcutBuilders::EulerAngle<LocalEuler, SetLocalEuler, Axis::X>(transform, to, duration, mode);
}
std::shared_ptr<ITween> TweenLocalRotationY(Transform* transform, float to, float duration, RotationMode mode) {
  return ShortcutBuilders::EulerAngle<LocalEuler, SetLocalEuler, Axis::Y>(transform, to, duration, mode);
}
std::shared_ptr<ITween> TweenLocalRotationZ(Transform* transform, float to, float duration, RotationMode mode) {
  return ShortcutBuilders::EulerAngle<LocalEuler, SetLocalEuler, Axis::Z>(transform, to, duration, mode);
}

// The scale is relative to the parent: a `to` of 2 under a parent scaled by 3 looks six times as
// large.
std::shared_ptr<ITween> TweenLocalScale(Transform* transform, Engine::Vector3 to, float duration) {
  return ShortcutBuilders::WholeValue<LocalScale, SetLocalScale>(transform, to, duration);
}
// From a scale of (1, 1, 1), a `to` of 2 ends at (2, 1, 1).
std::shared_ptr<ITween> TweenLocalScaleX(Transform* transform, float to, float duration) {
  return ShortcutBuilders::OneComponent<LocalScale, SetLocalScale, Axis::X>(transform, to, duration);
}
std::shared_ptr<ITween> TweenLocalScaleY(Transform* transform, float to, float duration) {
  return ShortcutBuilders::OneComponent<LocalScale, SetLocalScale, Axis::Y>(transform, to, duration);
}
std::shared_ptr<ITween> TweenLocalScaleZ(Transform* transform, float to, float duration) {
  return ShortcutBuilders::OneComponent<LocalScale, SetLocalScale, Axis::Z>(transform, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
