// The level checker: plays one drawn line on a level headless, through the real input path (pointer down at the
// line's first point, one move per frame through the others, release at the last), in the real gameplay scene,
// and reports the outcome, the event that decided it, the game time from the first touch to the outcome and the
// mean cost of a frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/core/outcome_cause.h"
#include "game/gameplay/levelcheck/naive_lines.h"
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
  // Game seconds the player looks at the level before the first touch (movers keep moving meanwhile).
  double waitSeconds = 0.0;
  // Frames between two points of the line: 1 draws as fast as the input allows, more draws slower.
  int framesPerPoint = 1;
  // Called after every frame from the first touch on with the game seconds since it and the character's
  // position (a design aid: where a line takes the character).
  std::function<void(double seconds, Engine::Vector2 character)> onFrame;
};

struct Result {
  int level = 0;
  Outcome outcome = Outcome::Error;
  // Game seconds from the first touch to the accepted outcome (to the time limit for a time-out).
  double secondsToOutcome = 0.0;
  // Mean wall-clock cost of one frame from the first touch on, in microseconds.
  double meanFrameMicroseconds = 0.0;
  int frames = 0;
  // The event that decided a win or a loss: the hazard that killed the character, the goal it reached, or that
  // it lay still or left the screen. Kind::None for a time-out.
  OutcomeCause decidedBy;
  // The type of the hazard or creature that first knocked the character off the tray ("" when none did: the
  // tray let it go at the end of the line).
  std::string droppedBy;
  // The name of that hazard's or creature's object ("Bird").
  std::string droppedByObject;
  // Why the level could not be played (Outcome::Error).
  std::string error;
  // The first error or exception anything logged during the run ("" when none): such a run fails whatever its
  // outcome.
  std::string logged;
};

// True when the run reached its outcome cleanly: playable and nothing logged an error or an exception.
bool Clean(const Result& result);

// The points of a line file in the hint-file format: the first text line with at least two points.
// nullopt (with the reason in *error) when the file cannot be read or holds no such line.
std::optional<std::vector<Engine::Vector2>> ReadLineFile(const std::string& path, std::string* error = nullptr);

// The stored solution of a level under the solutions folder: "level_<n>.txt".
std::string SolutionFile(const std::string& solutionsFolder, int level);

// The level numbers that have a template ("Levels/Level <n>") under the assets folder, in increasing order.
std::vector<int> AvailableLevels(const std::string& assetsRoot);

// Plays the line on the level in a fresh headless engine (the engine is reset before and after). A line of two
// equal points is a tap.
Result Play(int level, const std::vector<Engine::Vector2>& line, const Options& options);

// Loads the level as a player finds it after pressing PLAY and calls `look` while it is live (to read the loaded
// objects); false (with the reason in *error) when the level does not load.
bool Inspect(int level, const Options& options, const std::function<void()>& look, std::string* error = nullptr);

// The level's layout as the player sees it when it starts: nullopt (with the reason in *error) when it does
// not load or has no tray or no goal.
std::optional<Layout> ReadLayout(int level, const Options& options, std::string* error = nullptr);

// "Level 1: Win after 1.42 s at the goal Pedestal, 87.3 us per frame (120 frames)".
std::string Describe(const Result& result);
// "the hazard ChainSaw", "stillness (dropped by Bat)", "the time limit".
std::string DescribeCause(const Result& result);

}  // namespace LevelCheck
