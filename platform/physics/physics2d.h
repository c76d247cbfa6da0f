// Physics2D: the 2D world's settings (gravity, its layer-pair matrix) and its queries. Queries hit triggers and DO
// report a collider that contains their start (at distance 0, normal against the direction), so a point inside an
// area is blocked by it. A zero direction (or an empty segment) gives no hit. Results come nearest first.
#pragma once

#include <limits>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/physics/physics2d_types.h"

namespace Engine {

class Physics2D {
public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static Vector2 gravity();
  static void SetGravity(const Vector2& value);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = Infinity,
                              int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                              float distance = Infinity, int layerMask = DefaultRaycastLayers);
  static RaycastHit2D Linecast(const Vector2& start, const Vector2& end, int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> LinecastAll(const Vector2& start, const Vector2& end,
                                               int layerMask = DefaultRaycastLayers);
  // The first collider (in enable order) containing the point, or nullptr.
  static Collider2D* OverlapPoint(const Vector2& point, int layerMask = AllLayers);
  static Collider2D* OverlapCircle(const Vector2& point, float radius, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius, int layerMask = AllLayers);

  // Puts every collider at its transform's present world position now.
  static void SyncTransforms();
};

}  // namespace Engine
