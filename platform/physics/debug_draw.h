// Collider outlines for the debug overlay: world-space polylines with a colour, for the renderer to draw while
// the switch is on (off by default). Static solids green, bodies blue (kinematic cyan), triggers yellow.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace Engine {

struct ColliderOutline {
  std::vector<Vector3> points;
  bool closed = true;  // the last point joins the first
  Color color;
};

class PhysicsDebugDraw {
public:
  static bool enabled();
  static void SetEnabled(bool value);
  // Every enabled collider of both worlds, 3D then 2D, in enable order. Empty while the switch is off.
  static std::vector<ColliderOutline> CollectOutlines();
};

}  // namespace Engine
