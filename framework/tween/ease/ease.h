// The ease kinds of the tween engine, the rotation modes, and the ease-function type every tween holds.
#pragma once

#include <functional>

namespace Zelvane::Tween {

// An ease function: the eased value between a (at t = 0) and b (at t = 1). Progress t is not clamped.
using EaseDelegate = std::function<float(float a, float b, float t)>;

enum class Ease : int {
  CustomCurve = -1,
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  InCubic = 7,
  OutCubic = 8,
  InOutCubic = 9,
  InQuart = 10,
  OutQuart = 11,
  InOutQuart = 12,
  InQuint = 13,
  OutQuint = 14,
  InOutQuint = 15,
  InExpo = 16,
  OutExpo = 17,
  InOutExpo = 18,
  InCirc = 19,
  OutCirc = 20,
  InOutCirc = 21,
  InBack = 22,
  OutBack = 23,
  InOutBack = 24,
  InElastic = 25,
  OutElastic = 26,
  InOutElastic = 27,
  InBounce = 28,
  OutBounce = 29,
  InOutBounce = 30,
  Accelerate = 31,
  Decelerate = 32,
  AccelerateDecelerate = 33,
  Anticipate = 34,
  Overshoot = 35,
  AnticipateOvershoot = 36,
  Bounce = 37,
  Parabolic = 38,
  Sine = 39,
};

// How a rotation reaches its target: the shorter way round, or straight to the target angle as given.
enum class RotationMode : int {
  Fast = 0,
  Beyond360 = 1,
};

}  // namespace Zelvane::Tween
