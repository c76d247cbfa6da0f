// The view volume of an orthographic camera as six inward-facing planes, and the box-against-planes test.
#include "platform/render/geometry_utility.h"

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace Engine {

// Builds six planes from a camera's transform, orthographic size and aspect, and rejects a box
// that lies wholly behind one of them. Both halves rely on the normals pointing into the view: a
// negative distance means outside. With orthographicSize 5 and aspect 2 the view reaches 10 units
// sideways and 5 up and down.
std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
  const Transform* t = camera.transform();
  const Vector3 position = t->position();
  const Vector3 right = t->right(), up = t->up(), forward = t->forward();
  const float halfHeight = camera.orthographicSize();
  const float halfWidth = halfHeight * camera.aspect();
  return {Plane(right, position - right * halfWidth),     Plane(-right, position + right * halfWidth),
          Plane(up, position - up * halfHeight),          Plane(-up, position + up * halfHeight),
          Plane(forward, position + forward * camera.nearClipPlane()),
          Plane(-forward, position + forward * camera.farClipPlane())};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
  const Vector3 center = bounds.center(), extents = bounds.extents();
  for (const Plane& plane : planes) {
    const Vector3 n = plane.normal();
    // How far the box extends from its center along the normal. Extents (1, 2, 0) against normal
    // (0, 1, 0) give 2, so a center 1.5 behind the plane still passes.
    const float reach = std::abs(n.x) * extents.x + std::abs(n.y) * extents.y + std::abs(n.z) * extents.z;
    if (plane.GetDistanceToPoint(center) + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace Engine
