// The lines a new player tries first, made from a level's own layout: a tap, straight across to the goal and let
// go, straight at the goal, straight lines at a few heights and slopes, a gentle arc, and the lines the player
// knows already (the previous level's solution, this level's solution mirrored). No line is chosen for a level:
// every level gets the same family, built from where its tray and goals are.
#pragma once

#include <string>
#include <vector>

#include "platform/math/vector2.h"

namespace LevelCheck {

// Where the lines start and aim, in world units.
struct Layout {
  Engine::Vector2 tray;
  // The centres of the triggers that win the level.
  std::vector<Engine::Vector2> goals;
  // The visible world: a mouse cannot draw outside it.
  Engine::Vector2 screenMin;
  Engine::Vector2 screenMax;
};

struct NamedLine {
  std::string name;
  std::vector<Engine::Vector2> points;
};

// The family for a level. `previousSolution` and `ownSolution` may be empty (no such file); their lines are then
// left out. Every line has at least two points, all inside the screen less a small margin, one every step or
// closer, as a mouse sends them frame after frame.
std::vector<NamedLine> NaiveLines(const Layout& layout, const std::vector<Engine::Vector2>& previousSolution,
                                  const std::vector<Engine::Vector2>& ownSolution);

}  // namespace LevelCheck
