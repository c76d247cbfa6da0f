// Settings shared by the physics sources: gravity and the layer-pair matrices of both worlds, the debug switch.
#pragma once

#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine::Detail {

struct LayerMatrix {
  std::uint32_t ignored[32] = {};  // bit j of row i: layers i and j do not interact
  bool Ignored(int a, int b) const noexcept {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignored[a] >> b) & 1U;
  }
  void Set(int a, int b, bool ignore);
};

struct PhysicsSettings {
  Vector3 gravity{0.0F, -9.81F, 0.0F};
  Vector2 gravity2D{0.0F, -9.81F};
  LayerMatrix matrix3D;
  LayerMatrix matrix2D;
  bool debugDraw = false;
};

PhysicsSettings& Settings();

// Queries cap an infinite length here (world units), far beyond any level.
constexpr float kMaxCastLength = 100000.0F;

}  // namespace Engine::Detail
