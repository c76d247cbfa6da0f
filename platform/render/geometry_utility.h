// View-volume tests: the six planes of a camera's view volume (normals pointing inwards) and the box test.
#pragma once

#include <array>

#include "platform/math/bounds.h"
#include "platform/math/plane.h"

namespace Engine {

class Camera;

class GeometryUtility {
public:
  // Left, right, bottom, top, near, far.
  static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
  // True when the box is not fully outside any plane.
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace Engine
