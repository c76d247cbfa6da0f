// Tweener<T>: moves one value of type T from where it stands at each start to a target read once, at the first
// start, through a getter, a setter and an optional validation (typically "the target object still exists").
// The typed tweeners below fix the interpolator of their value type.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "framework/tween/core/runtime_utilities.h"
#include "framework/tween/core/tween_manager.h"
#include "framework/tween/ease/value_interpolators.h"
#include "framework/tween/values/i_tweener.h"

namespace Zelvane::Tween {

namespace Detail {
// A shared interpolator singleton seen through a shared_ptr that owns nothing (no allocation, no deleter).
template <class T, class I>
std::shared_ptr<IInterpolator<T>> SharedInterpolator() {
  return std::shared_ptr<IInterpolator<T>>(std::shared_ptr<void>{}, &I::Instance());
}
}  // namespace Detail

template <class T>
class Tweener : public ITweener {
public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T currentValue)>;
  using Validation = std::function<bool()>;

  Tweener(Getter currValueGetter_, Setter setter_, Getter finalValueGetter_, float duration,
          std::shared_ptr<IInterpolator<T>> interpolator_, Validation validation_ = {})
      : interpolator(std::move(interpolator_)),
        currValueGetter(std::move(currValueGetter_)),
        setter(std::move(setter_)),
        finalValueGetter(std::move(finalValueGetter_)),
        validation(std::move(validation_)),
        duration_(duration > 0.0F ? duration : 0.0F) {}

  // How a T is eased, subtracted and added.
  std::shared_ptr<IInterpolator<T>> interpolator;
  Getter currValueGetter;
  Setter setter;
  // The target; read once, at the first valid start.
  Getter finalValueGetter;
  // When set and false, the tweener leaves the value alone and stops.
  Validation validation;
  bool firstTime = true;
  T firstTimeInitialValue{};
  T firstTimeFinalValue{};
  T initialValue{};
  T finalValue{};
  // The last value written (the zero value until the first write).
  T currentValue{};
  EaseDelegate easeFunction;

  float Duration() const override { return duration_; }
  float Elapsed() const override { return elapsed_; }
  bool UseGeneralTimeScale() const override { return useGeneralTimeScale_; }
  void SetUseGeneralTimeScale(bool value) override { useGeneralTimeScale_ = value; }
  float TimeScale() const override { return timeScale_; }
  void SetTimeScale(float value) override { timeScale_ = value; }
  ::Zelvane::TimeMode TimeMode() const override { return timeMode_; }
  void SetTimeMode(::Zelvane::TimeMode value) override { timeMode_ = value; }
  bool IsPlaying() const override { return isPlaying_; }

  void SetEase(EaseDelegate easeFunction_) override { easeFunction = std::move(easeFunction_); }

  // Reads the start value (every start) and, at the first valid start only, the target; a zero duration
  // completes at once.
  void Start() override {
    if (isPlaying_) return;
    isPlaying_ = true;
    elapsed_ = 0.0F;
    if (!Valid()) {
      Kill();
      return;
    }
    initialValue = currValueGetter();
    if (firstTime) {
      finalValue = finalValueGetter();
      firstTimeInitialValue = initialValue;
      firstTimeFinalValue = finalValue;
      firstTime = false;
    }
    if (isPlaying_ && duration_ == 0.0F) Complete();
  }

  void Update() override {
    if (!isPlaying_) return;
    if (!Valid()) {
      Kill();
      return;
    }
    const float generalScale = useGeneralTimeScale_ ? TweenManager::TimeScale() : 1.0F;
    elapsed_ += generalScale * RuntimeUtilities::GetUnitedDeltaTime(timeMode_) * timeScale_;
    if (elapsed_ < duration_) {
      currentValue = interpolator->Evaluate(initialValue, finalValue, elapsed_ / duration_, easeFunction);
      setter(currentValue);
      return;
    }
    Complete();
  }

  // Writes the value at t = 1. A target that has gone since the last update is not touched: the tweener is
  // killed instead; and one that never started validly has no values to write.
  void Complete() override {
    if (firstTime || !Valid()) {
      Kill();
      return;
    }
    currentValue = interpolator->Evaluate(initialValue, finalValue, 1.0F, easeFunction);
    isPlaying_ = false;
    setter(currentValue);
  }

  void Kill() override { isPlaying_ = false; }

  void Reset(ResetMode mode) override {
    if (firstTime) return;
    if (!Valid()) {
      Kill();
      return;
    }
    elapsed_ = 0.0F;
    switch (mode) {
      case ResetMode::InitialValues:
        finalValue = firstTimeFinalValue;
        setter(firstTimeInitialValue);
        break;
      case ResetMode::IncrementalValues:
        finalValue = interpolator->Add(currentValue, interpolator->Subtract(firstTimeInitialValue, firstTimeFinalValue));
        break;
      case ResetMode::CurrentValues:
        finalValue = firstTimeFinalValue;
        break;
    }
  }

private:
  bool Valid() const { return !validation || validation(); }

  ::Zelvane::TimeMode timeMode_ = ::Zelvane::TimeMode::Normal;
  bool isPlaying_ = false;
  float duration_ = 0.0F;
  float elapsed_ = 0.0F;
  bool useGeneralTimeScale_ = true;
  float timeScale_ = 1.0F;
};

// The typed tweeners: (currValueGetter, setter, finalValueGetter, duration, validation) over the shared
// interpolator of their value type.
template <class T, class SharedInterpolatorType>
class TypedTweener final : public Tweener<T> {
public:
  using typename Tweener<T>::Getter;
  using typename Tweener<T>::Setter;
  using typename Tweener<T>::Validation;

  TypedTweener(Getter currValueGetter_, Setter setter_, Getter finalValueGetter_, float duration,
               Validation validation_ = {})
      : Tweener<T>(std::move(currValueGetter_), std::move(setter_), std::move(finalValueGetter_), duration,
                   Detail::SharedInterpolator<T, SharedInterpolatorType>(), std::move(validation_)) {}
};

using FloatTweener = TypedTweener<float, FloatInterpolator>;
using IntTweener = TypedTweener<int, IntInterpolator>;
using Vector2Tweener = TypedTweener<Engine::Vector2, Vector2Interpolator>;
using Vector3Tweener = TypedTweener<Engine::Vector3, Vector3Interpolator>;
using Vector4Tweener = TypedTweener<Engine::Vector4, Vector4Interpolator>;
using RectTweener = TypedTweener<Engine::Rect, RectInterpolator>;
using ColorTweener = TypedTweener<Engine::Color, ColorInterpolator>;
using QuaternionTweener = TypedTweener<Engine::Quaternion, QuaternionInterpolator>;

// Euler angles in degrees, with its own rotation interpolator carrying the rotation mode.
class Vector3RotationTweener final : public Tweener<Engine::Vector3> {
public:
  Vector3RotationTweener(Getter currValueGetter_, Setter setter_, Getter finalValueGetter_, RotationMode rotationMode,
                         float duration, Validation validation_ = {})
      : Tweener<Engine::Vector3>(std::move(currValueGetter_), std::move(setter_), std::move(finalValueGetter_),
                                 duration, std::make_shared<Vector3RotationInterpolator>(rotationMode),
                                 std::move(validation_)) {}
};

}  // namespace Zelvane::Tween
