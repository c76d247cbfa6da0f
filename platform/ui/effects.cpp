// Shine timing.
#include "platform/ui/effects.h"

#include <cmath>

#include "platform/engine/time.h"

namespace Engine::UI {

// Turns unscaled time since the last enable into a sweep position: with duration 1 and delay 1.5,
// 0.5 s gives 0.5, 2 s gives -1.
void ShineEffect::OnEnable() { startedAt_ = Time::unscaledTime(); }

float ShineEffect::Progress() const {
  const float period = duration_ + (delay_ > 0.0f ? delay_ : 0.0f);
  if (duration_ <= 0.0f || period <= 0.0f) return -1.0f;
  const float t = std::fmod(Time::unscaledTime() - startedAt_, period);
  return t < duration_ ? t / duration_ : -1.0f;
}

}  // namespace Engine::UI
