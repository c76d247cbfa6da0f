// The level checker: plays one drawn line on a level headless, through the real input path (pointer down at the
// line's first point, one move per frame through the others, release at the last), in the real gameplay scene,
// and reports the outcome, the game time from the first touch to the outcome and the mean cost of a frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector2.h"

namespace LevelCheck {

enum class Outcome { Win, Lose, Timeout, Error };

const char* OutcomeName(Outcome outcome);

struct Options {
  // The assets folder (scenes, resources, streaming assets).
  std::string assetsRoot;
  double frameSeconds = 1.0 / 60.0;
  // Game time after the first touch after which a level without an outcome counts as timed out.
  double timeLimitSeconds = 30.0;
  // Keep the engine's log lines off the console.
  bool quiet = true;
};

struct Result {
  int level = 0;
  Outcome outcome = Outcome::Error;
  // Game seconds from the first touch to the accepted outcome (to the time limit for a time-out).
  double secondsToOutcome = 0.0;
  // Mean wall-clock cost of one frame from the first touch on, in microseconds.
  double meanFrameMicroseconds = 0.0;
  int frames = 0;
  // The type of the hazard, creature or goal that decided the level first ("" when none did).
  std::string cause;
  // Why the level could not be played (Outcome::Error), or the first error the engine logged.
  std::string error;
};

// The points of a line file in the hint-file format: the first text line with at least two points.
// nullopt (with the reason in *error) when the file cannot be read or holds no such line.
std::optional<std::vector<Engine::Vector2>> ReadLineFile(const std::string& path, std::string* error = nullptr);

// The stored solution of a level under the solutions folder: "level_<n>.txt".
std::string SolutionFile(const std::string& solutionsFolder, int level);

// The level numbers that have a template ("Levels/Level <n>") under the assets folder, in increasing order.
std::vector<int> AvailableLevels(const std::string& assetsRoot);

// Plays the line on the level in a fresh headless engine (the engine is reset before and after).
Result Play(int level, const std::vector<Engine::Vector2>& line, const Options& options);

// "Level 1: Win after 1.42 s, 87.3 us per frame (120 frames)".
std::string Describe(const Result& result);

}  // namespace LevelCheck
