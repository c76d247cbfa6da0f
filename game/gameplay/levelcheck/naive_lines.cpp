// The naive line family.
#include "game/gameplay/levelcheck/naive_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace LevelCheck {

namespace {

using Engine::Vector2;

// The distance a mouse moves between two frames while drawing at an easy pace.
constexpr float kStep = 0.25f;
// Lines keep this far inside the screen's edges.
constexpr float kMargin = 0.3f;

struct Builder {
  const Layout& layout;
  std::vector<NamedLine> lines;

  Vector2 Clamp(Vector2 p) const {
    return {std::clamp(p.x, layout.screenMin.x + kMargin, layout.screenMax.x - kMargin),
            std::clamp(p.y, layout.screenMin.y + kMargin, layout.screenMax.y - kMargin)};
  }

  // Appends the points from `from` (excluded when the line already has points) to `to`, one every kStep.
  void Segment(std::vector<Vector2>& points, Vector2 from, Vector2 to) const {
    from = Clamp(from);
    to = Clamp(to);
    const float length = Vector2::Distance(from, to);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
    for (int k = points.empty() ? 0 : 1; k <= steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      points.push_back(from + (to - from) * t);
    }
  }

  // A line through the corners, drawn as straight pieces.
  void Polyline(std::string name, const std::vector<Vector2>& corners) {
    std::vector<Vector2> points;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) Segment(points, corners[i], corners[i + 1]);
    if (points.size() < 2) return;
    lines.push_back({std::move(name), std::move(points)});
  }

  // A stored line replayed point by point after a change of its points (clamped to the screen).
  void Replay(std::string name, const std::vector<Vector2>& source, Vector2 (*change)(Vector2, Vector2),
              Vector2 centre) {
    if (source.size() < 2) return;
    std::vector<Vector2> points;
    for (const Vector2& p : source) points.push_back(Clamp(change(p, centre)));
    lines.push_back({std::move(name), std::move(points)});
  }
};

std::string Named(const char* format, float value) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return text;
}

}  // namespace

std::vector<NamedLine> NaiveLines(const Layout& layout, const std::vector<Vector2>& previousSolution,
                                  const std::vector<Vector2>& ownSolution) {
  Builder build{layout, {}};
  const Vector2 tray = layout.tray;
  // A touch a little beside the tray, towards the middle of the screen, where a first press lands.
  const float inward = tray.x <= (layout.screenMin.x + layout.screenMax.x) / 2.0f ? 1.0f : -1.0f;

  build.Polyline("a tap on the tray", {tray, tray});
  build.Polyline("a tap beside the tray", {tray + Vector2{inward * 0.5f, 0.0f}, tray + Vector2{inward * 0.5f, 0.0f}});

  for (std::size_t g = 0; g < layout.goals.size(); ++g) {
    const Vector2 goal = layout.goals[g];
    const std::string which = layout.goals.size() > 1 ? " " + std::to_string(g + 1) : "";
    const float toward = goal.x >= tray.x ? 1.0f : -1.0f;
    const Vector2 start = tray + Vector2{toward * kStep, 0.0f};
    const Vector2 aboveGoal = goal + Vector2{0.0f, 1.0f};

    build.Polyline("straight across to the goal" + which + "'s x", {start, {goal.x, tray.y}});
    build.Polyline("straight at the goal" + which, {start, goal});
    build.Polyline("straight at just above the goal" + which, {start, aboveGoal});
    build.Polyline("across, then down onto the goal" + which, {start, {goal.x, tray.y}, aboveGoal});
    build.Polyline("down, then across to the goal" + which, {start, {tray.x + toward * kStep, goal.y + 1.0f}, aboveGoal});

    // A gentle arc over the middle, ending above the goal: a chain of short chords.
    {
      std::vector<Vector2> corners;
      const Vector2 middle = (start + aboveGoal) * 0.5f + Vector2{0.0f, 1.5f};
      for (int k = 0; k <= 12; ++k) {
        const float t = static_cast<float>(k) / 12.0f;
        const float u = 1.0f - t;
        corners.push_back(start * (u * u) + middle * (2.0f * u * t) + aboveGoal * (t * t));
      }
      build.Polyline("a gentle arc onto the goal" + which, corners);
    }

    // Horizontal lines at a few heights between the tray and the goal, drawn from above the tray.
    for (const float share : {0.25f, 0.5f, 0.75f}) {
      const float y = tray.y + (goal.y + 1.0f - tray.y) * share;
      build.Polyline(Named("across at height %.1f", y) + " to the goal" + which + "'s x",
                     {start, {tray.x + toward * kStep, y}, {goal.x, y}});
    }
  }

  // Straight lines at a few slopes, in both directions, as far as the screen goes.
  const float width = layout.screenMax.x - layout.screenMin.x;
  for (const float toward : {1.0f, -1.0f}) {
    for (const float slope : {0.3f, 0.0f, -0.3f, -0.6f, -1.0f, -2.0f}) {
      const Vector2 start = tray + Vector2{toward * kStep, 0.0f};
      const Vector2 direction = Vector2{toward, slope}.normalized();
      build.Polyline(Named(toward > 0 ? "straight right at slope %.1f" : "straight left at slope %.1f", slope),
                     {start, start + direction * width});
    }
  }

  build.Replay("the previous level's solution", previousSolution, [](Vector2 p, Vector2) { return p; }, tray);
  build.Replay("the level's solution mirrored left to right", ownSolution,
               [](Vector2 p, Vector2 c) { return Vector2{2.0f * c.x - p.x, p.y}; }, tray);
  build.Replay("the level's solution mirrored top to bottom", ownSolution,
               [](Vector2 p, Vector2 c) { return Vector2{p.x, 2.0f * c.y - p.y}; }, tray);
  return build.lines;
}

}  // namespace LevelCheck
