// Engine::Time reads the clocks the frame loop advances.
#include "platform/engine/time.h"

#include <cmath>

#include "platform/engine/internal/time_state.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace Detail {

// The static is built on the first call, so the clocks exist whenever a caller first asks for
// them. Callers get the one shared state by reference, so a write here shows in every later read.
TimeState& Clocks() {
  static TimeState state;
  return state;
}

// Replaces the whole state at once, so an installed real clock is dropped along with the times and
// settings.
void ResetTime() { Clocks() = TimeState{}; }

}  // namespace Detail

using Detail::Clocks;

float Time::deltaTime() {
  const auto& c = Clocks();
  return static_cast<float>(c.inFixedStep ? c.fixedDelta : c.delta);
}
float Time::unscaledDeltaTime() { return static_cast<float>(Clocks().unscaledDelta); }
float Time::fixedDeltaTime() { return static_cast<float>(Clocks().fixedDelta); }

void Time::SetFixedDeltaTime(float seconds) {
  // The test is written as a negation so that NaN, which fails every comparison, is rejected too;
  // isfinite then catches infinity.
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    throw System::ArgumentOutOfRangeException("fixedDeltaTime", "The fixed step must be a positive number.");
  }
  Clocks().fixedDelta = seconds;
}

float Time::fixedUnscaledDeltaTime() {
  const auto& c = Clocks();
  // A fixed step of 0.02 at time scale 0.5 spans 0.04 unscaled seconds. At scale 0 the division is
  // skipped and the plain step is returned.
  return static_cast<float>(c.timeScale > 0.0 ? c.fixedDelta / c.timeScale : c.fixedDelta);
}

float Time::timeScale() { return static_cast<float>(Clocks().timeScale); }

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f) || !std::isfinite(scale)) {
    throw System::ArgumentOutOfRangeException("timeScale", "The time scale must be a finite number >= 0.");
  }
  Clocks().timeScale = scale;
}

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
  const auto& c = Clocks();
  return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::fixedTime() { return static_cast<float>(Clocks().fixedTime); }
float Time::unscaledTime() { return static_cast<float>(Clocks().unscaledTime); }
double Time::unscaledTimeAsDouble() { return Clocks().unscaledTime; }

float Time::realtimeSinceStartup() {
  const auto& c = Clocks();
  // An empty std::function tests false, which selects the manual clock.
  return static_cast<float>(c.realClock ? c.realClock() : c.manualRealtime);
}

// Subtracts in double and narrows last, so a small difference between two large times keeps its
// precision.
float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - Clocks().levelLoadTime); }
int Time::frameCount() { return Clocks().frameCount; }
bool Time::inFixedTimeStep() { return Clocks().inFixedStep; }
float Time::maximumDeltaTime() { return static_cast<float>(Clocks().maximumDelta); }

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    throw System::ArgumentOutOfRangeException("maximumDeltaTime", "The cap must be a positive number.");
  }
  Clocks().maximumDelta = seconds;
}

void Time::MarkLevelLoaded() { Clocks().levelLoadTime = Clocks().time; }

void Time::SetRealtimeClock(std::function<double()> clock) { Clocks().realClock = std::move(clock); }

}  // namespace Engine
