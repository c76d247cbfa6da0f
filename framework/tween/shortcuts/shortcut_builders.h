// The shared building blocks of the TweenExtension property shortcuts. Each shortcut fills one capture record
// (a weak handle to its target, the destination and, where it takes one, the rotation mode) shared by its four
// functions, and passes them to Tween::To; the validation of every shortcut is "the target still exists".
//
// The accessors are member-function pointers given as template arguments, so a shortcut's functions hold only
// the capture record.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/helpers/c.h"
#include "framework/tween/ease/angle_utils.h"
#include "framework/tween/values/tween_to.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Zelvane::Tween::ShortcutBuilders {

// The component of a vector that a one-axis shortcut drives.
enum class Axis : int { X = 0, Y = 1, Z = 2 };

template <class Target, class Value>
struct Capture {
  Capture(Target* target_, Value to_, RotationMode mode_ = RotationMode::Fast) : target(target_), to(to_), mode(mode_) {}
  Engine::Ref<Target> target;
  Value to;
  RotationMode mode;
};

template <class Target, class Value>
using CapturePtr = std::shared_ptr<Capture<Target, Value>>;

template <class Target, class Value>
CapturePtr<Target, Value> MakeCapture(Target* target, Value to, RotationMode mode = RotationMode::Fast) {
  return std::make_shared<Capture<Target, Value>>(target, to, mode);
}

template <class Target, class Value>
std::function<bool()> TargetExists(const CapturePtr<Target, Value>& capture) {
  return [capture] { return capture->target.Get() != nullptr; };
}

inline float Component(Engine::Vector2 vector, Axis axis) { return axis == Axis::X ? vector.x : vector.y; }
inline float Component(Engine::Vector3 vector, Axis axis) {
  return axis == Axis::X ? vector.x : axis == Axis::Y ? vector.y : vector.z;
}

// The vector with only the component of `axis` replaced (through C::Change).
inline Engine::Vector2 WithComponent(Engine::Vector2 vector, Axis axis, float value) {
  return C::Change(vector, axis == Axis::X ? std::optional<float>(value) : std::nullopt,
                   axis == Axis::Y ? std::optional<float>(value) : std::nullopt);
}
inline Engine::Vector3 WithComponent(Engine::Vector3 vector, Axis axis, float value) {
  return C::Change(vector, axis == Axis::X ? std::optional<float>(value) : std::nullopt,
                   axis == Axis::Y ? std::optional<float>(value) : std::nullopt,
                   axis == Axis::Z ? std::optional<float>(value) : std::nullopt);
}

// Whole value: reads the property, writes each tweened value as the whole property, ends at `to`.
template <auto Get, auto Set, class Target, class Value>
std::shared_ptr<ITween> WholeValue(Target* target, Value to, float duration) {
  auto capture = MakeCapture(target, to);
  return Tween::To([capture] { return static_cast<Value>(std::invoke(Get, *capture->target)); },
                   [capture](Value value) { std::invoke(Set, *capture->target, value); },
                   [capture] { return capture->to; }, duration, TargetExists(capture));
}

// One component: a float tween of one axis; each write reads the whole property again, so the other components
// follow any change made to them meanwhile.
template <auto Get, auto Set, Axis Driven, class Target>
std::shared_ptr<ITween> OneComponent(Target* target, float to, float duration) {
  auto capture = MakeCapture(target, to);
  return Tween::To([capture] { return Component(std::invoke(Get, *capture->target), Driven); },
                   [capture](float value) {
                     Target& live = *capture->target;
                     std::invoke(Set, live, WithComponent(std::invoke(Get, live), Driven, value));
                   },
                   [capture] { return capture->to; }, duration, TargetExists(capture));
}

// Rotation of all three Euler angles as a plain vector tween; the destination comes from the angles at the first
// start and the rotation mode.
template <auto GetEuler, auto SetEuler, class Target>
std::shared_ptr<ITween> EulerAngles(Target* target, Engine::Vector3 to, float duration, RotationMode mode) {
  auto capture = MakeCapture(target, to, mode);
  return Tween::To([capture] { return std::invoke(GetEuler, *capture->target); },
                   [capture](Engine::Vector3 value) { std::invoke(SetEuler, *capture->target, value); },
                   [capture] {
                     return AngleUtils::GetDestinationAngle(std::invoke(GetEuler, *capture->target), capture->to,
                                                            capture->mode);
                   },
                   duration, TargetExists(capture));
}

// As EulerAngles, through the rotation tweener, whose interpolation under Fast takes the shorter turn at every
// update.
template <auto GetEuler, auto SetEuler, class Target>
std::shared_ptr<ITween> EulerAnglesRotation(Target* target, Engine::Vector3 to, float duration, RotationMode mode) {
  auto capture = MakeCapture(target, to, mode);
  return Tween::To([capture] { return std::invoke(GetEuler, *capture->target); },
                   [capture](Engine::Vector3 value) { std::invoke(SetEuler, *capture->target, value); },
                   [capture] {
                     return AngleUtils::GetDestinationAngle(std::invoke(GetEuler, *capture->target), capture->to,
                                                            capture->mode);
                   },
                   mode, duration, TargetExists(capture));
}

// One Euler angle: the other two angles are read from the present rotation at each write.
template <auto GetEuler, auto SetEuler, Axis Driven, class Target>
std::shared_ptr<ITween> EulerAngle(Target* target, float to, float duration, RotationMode mode) {
  auto capture = MakeCapture(target, to, mode);
  return Tween::To([capture] { return Component(std::invoke(GetEuler, *capture->target), Driven); },
                   [capture](float value) {
                     Target& live = *capture->target;
                     std::invoke(SetEuler, live, WithComponent(std::invoke(GetEuler, live), Driven, value));
                   },
                   [capture] {
                     return AngleUtils::GetDestinationAngle(Component(std::invoke(GetEuler, *capture->target), Driven),
                                                            capture->to, capture->mode);
                   },
                   duration, TargetExists(capture));
}

}  // namespace Zelvane::Tween::ShortcutBuilders
