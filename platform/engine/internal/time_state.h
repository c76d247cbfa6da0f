// The clocks behind Engine::Time, advanced by the frame loop.
#pragma once

#include <functional>

namespace Engine::Detail {

// Keeps the clocks as doubles in one shared struct reached through Clocks(), starting at time zero
// with a scale of 1.
struct TimeState {
  double unscaledDelta = 0.0;
  double delta = 0.0;
  // The float literal is widened, giving about 0.01999999955, not the double 0.02.
  double fixedDelta = static_cast<double>(0.02f);
  double timeScale = 1.0;
  double time = 0.0;
  double fixedTime = 0.0;
  double unscaledTime = 0.0;
  double manualRealtime = 0.0;
  double levelLoadTime = 0.0;
  double maximumDelta = static_cast<double>(0.3333f);
  double accumulator = 0.0;
  int frameCount = 0;
  bool inFixedStep = false;
  std::function<double()> realClock;
};

TimeState& Clocks();
void ResetTime();

}  // namespace Engine::Detail
