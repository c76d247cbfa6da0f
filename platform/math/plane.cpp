// Plane construction and ray intersection.
#include "platform/math/plane.h"

#include "platform/math/mathf.h"

namespace Engine {

// Points p on the plane satisfy Dot(normal_, p) + distance_ = 0. distance_ reads normal_, so
// normal_ must be initialised first.
Plane::Plane(Vector3 inNormal, Vector3 inPoint)
    : normal_(inNormal.normalized()), distance_(-Vector3::Dot(normal_, inPoint)) {}

Plane::Plane(Vector3 inNormal, float d) : normal_(inNormal.normalized()), distance_(d) {}

// The order of the points sets the facing: swapping b and c flips the normal.
Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal_(Vector3::Cross(b - a, c - a).normalized()), distance_(-Vector3::Dot(normal_, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vector3::Dot(ray.direction(), normal_);
  const float toPlane = -Vector3::Dot(ray.origin(), normal_) - distance_;
  if (Mathf::Approximately(along, 0.0F)) {
    enter = 0.0F;
    return false;
  }
  // An origin 5 above the ground plane, looking straight down, gives -5 / -1 = 5. A plane behind
  // the ray leaves a negative enter and returns false.
  enter = toPlane / along;
  return enter > 0.0F;
}

}  // namespace Engine
