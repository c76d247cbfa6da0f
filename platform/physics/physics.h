// Physics: the 3D world's settings (gravity, the layer-pair matrix) and its queries. Queries see the colliders as
// of the last step plus any pose written since; they hit triggers; a collider containing the query's origin is not
// reported; a zero direction (or an empty segment) gives no hit. Results come nearest first.
#pragma once

#include <limits>
#include <vector>

#include "platform/math/ray.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace Engine {

class Physics {
public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static Vector3 gravity();
  static void SetGravity(const Vector3& value);

  // The layer-pair matrix: colliders on an ignored pair of layers neither touch nor report. Layers outside 0..31
  // raise System::ArgumentOutOfRangeException.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  // Every collider the ray crosses, each once, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers);
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                       int layerMask = DefaultRaycastLayers);
  // A sphere swept along the direction; colliders the sphere overlaps at its start are not reported.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  // Colliders touching or inside the sphere, in the order they were enabled.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers);
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers);

  // Puts every collider at its transform's present pose now (queries after transform writes in the same frame).
  static void SyncTransforms();
};

}  // namespace Engine
