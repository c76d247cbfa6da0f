// ITweener: one value moved by a value tween. The owning InterpolationTween starts, advances, completes, kills
// and resets it, and hands it the tween's ease, time scale and time mode.
#pragma once

#include "framework/foundation/runtime/modes.h"
#include "framework/tween/core/tween_types.h"
#include "framework/tween/ease/ease.h"

namespace Zelvane::Tween {

class ITweener {
public:
  virtual ~ITweener() = default;

  virtual float Duration() const = 0;
  virtual float Elapsed() const = 0;
  // Whether the global TweenManager::TimeScale() scales this tweener.
  virtual bool UseGeneralTimeScale() const = 0;
  virtual void SetUseGeneralTimeScale(bool value) = 0;
  virtual float TimeScale() const = 0;
  virtual void SetTimeScale(float value) = 0;
  virtual ::Zelvane::TimeMode TimeMode() const = 0;
  virtual void SetTimeMode(::Zelvane::TimeMode value) = 0;
  virtual bool IsPlaying() const = 0;

  virtual void SetEase(EaseDelegate easeFunction) = 0;
  virtual void Reset(ResetMode mode) = 0;
  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual void Complete() = 0;
  virtual void Kill() = 0;
};

}  // namespace Zelvane::Tween
