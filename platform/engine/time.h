// Time: the frame's clocks as game code reads them. The frame loop advances them; tests drive them through the
// headless driver with explicit frame times.
#pragma once

#include <functional>

namespace Engine {

class Time {
public:
  // Scaled frame time; inside a fixed step it answers fixedDeltaTime.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  // Raises System::ArgumentOutOfRangeException for a value <= 0.
  static void SetFixedDeltaTime(float seconds);
  static float fixedUnscaledDeltaTime();
  static float timeScale();
  // Raises System::ArgumentOutOfRangeException for a negative or non-finite value.
  static void SetTimeScale(float scale);
  // Scaled seconds since start; inside a fixed step the fixed clock.
  static float time();
  static float fixedTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static int frameCount();
  static bool inFixedTimeStep();
  // Cap on the scaled time one frame adds (and so on the fixed steps it runs).
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  // Scaled and unscaled time as doubles, for code that accumulates over long runs.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();

  // Starts timeSinceLevelLoad from now; the scene manager calls it when a scene finishes loading.
  static void MarkLevelLoaded();
  // The clock realtimeSinceStartup reads: the window installs the real clock (seconds since start); by default
  // it is the manual clock, the sum of the frame times the loop was given.
  static void SetRealtimeClock(std::function<double()> clock);
};

}  // namespace Engine
