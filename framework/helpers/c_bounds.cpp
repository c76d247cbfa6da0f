// The bounds section of Zelvane::C: rectangles, boxes, integer boxes, hierarchy bounds, cameras, mesh outlines.
#include <cmath>
#include <limits>

#include "framework/foundation/collections/temp_list.h"
#include "framework/helpers/c.h"
#include "platform/device/application.h"
#include "platform/device/system_info.h"
#include "platform/engine/missing_reference.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/render/geometry_utility.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/ui/graphic.h"

namespace Zelvane {

namespace {

using Engine::Bounds;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector3Int;

// A finite seed for the min/max fold in BoundsFromCorners. With infinity instead, the center of an
// empty point set would come out as infinity minus infinity, which is NaN.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Borrows a pooled list of components for one step and gives it back when the step ends, however it ends.
template <class T>
class PooledComponents {
public:
  PooledComponents() : list_(TempList<T*>::Get()) {}
  ~PooledComponents() { list_->Dispose(); }
  // Copying is ruled out because two copies would each Dispose the same pooled list.
  PooledComponents(const PooledComponents&) = delete;
  PooledComponents& operator=(const PooledComponents&) = delete;

  // The reference is good only while this object lives; afterwards the list belongs to the pool
  // again, so nothing may keep it.
  std::vector<T*>& items() { return *list_; }

private:
  std::shared_ptr<TempList<T*>> list_;
};

// Works per axis, so the result can differ from both inputs: (1, 5, 0) and (3, 2, 0) give (1, 2,
// 0).
Vector3Int MinOf(Vector3Int a, Vector3Int b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3Int MaxOf(Vector3Int a, Vector3Int b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// The eight corners of the box spanned by lo and hi, x slowest and z fastest.
template <class V>
std::array<V, 8> CornersOf(V lo, V hi) {
  // Read the index as three bits, x = 4, y = 2, z = 1, where a set bit picks hi: index 5 is (hi.x,
  // lo.y, hi.z). The GetCorners overloads for boxes and GetPointsNoAlloc hand this order on to
  // their callers.
  return {V{lo.x, lo.y, lo.z}, V{lo.x, lo.y, hi.z}, V{lo.x, hi.y, lo.z}, V{lo.x, hi.y, hi.z},
          V{hi.x, lo.y, lo.z}, V{hi.x, lo.y, hi.z}, V{hi.x, hi.y, lo.z}, V{hi.x, hi.y, hi.z}};
}

// The box holding every corner of `box` after `map`. Mapping all eight corners (not only min and max) keeps the
// box right under rotations and mirroring; for objects that are only moved and scaled it is the same box.
template <class Map>
Bounds MapBox(const Bounds& box, Map&& map) {
  // Take a square from (-1, -1) to (1, 1) turned by 45 degrees: min and max alone land on one line
  // and give a box of zero width, while all corners give the full width of about 2.83.
  std::array<Vector3, 8> corners = CornersOf(box.min(), box.max());
  for (Vector3& corner : corners) corner = map(corner);
  return C::BoundsFromCorners(std::span<const Vector3>(corners));
}

// Goes through IsAlive rather than a plain null test, so a destroyed camera raises the same
// exception as a missing one.
const Engine::Camera& CameraOrThrow(const Engine::Camera* camera) {
  if (!Engine::Object::IsAlive(camera)) throw Engine::MissingReferenceException("The camera is missing or destroyed.");
  return *camera;
}

// Half the height of the view at distance 1, so callers multiply by a distance. The field of view
// is in degrees: 90 gives tan(45°) = 1.
float HalfFieldOfViewTan(const Engine::Camera& camera) {
  return static_cast<float>(std::tan(static_cast<double>(camera.fieldOfView() * Engine::Mathf::Deg2Rad) * 0.5));
}

}  // namespace

// ---- Rectangles ---------------------------------------------------------------------------------------------

std::array<Vector2, 4> C::GetCorners(const Rect& rect) {
  // The corners run around the outline, so neighbours in the array share a side, and so do the
  // last and the first.
  return {Vector2(rect.xMin(), rect.yMin()), Vector2(rect.xMin(), rect.yMax()), Vector2(rect.xMax(), rect.yMax()),
          Vector2(rect.xMax(), rect.yMin())};
}

// Projects the box onto the xy plane; its z position and depth are dropped.
Rect C::AsRect(const Bounds& bounds) {
  const Vector3 min = bounds.min();
  const Vector3 size = bounds.size();
  return Rect(min.x, min.y, size.x, size.y);
}

// Two opposite corners are enough because both rectangles are axis-aligned. Whether a rectangle
// contains itself depends on how Rect::Contains treats the max corner.
bool C::Contains(const Rect& rect, const Rect& smaller) {
  return rect.Contains(smaller.min()) && rect.Contains(smaller.max());
}

Vector2 C::Clamp(const Rect& rect, Vector2 point) {
  return {Engine::Mathf::Clamp(point.x, rect.xMin(), rect.xMax()),
          Engine::Mathf::Clamp(point.y, rect.yMin(), rect.yMax())};
}

// x and y are fractions of the size, clamped to 0..1, so the result stays on the rectangle: with
// xMin 10 and width 20, x = 0.25 gives 15 and x = 1.5 gives 30.
Vector2 C::InnerLerp(const Rect& rect, float x, float y) {
  return {rect.xMin() + Engine::Mathf::Clamp01(x) * rect.width, rect.yMin() + Engine::Mathf::Clamp01(y) * rect.height};
}

// Cuts out a part given by fractions. On a rectangle at (0, 0) sized 100 by 40, (0.25, 0, 0.75, 1)
// gives position (25, 0) and size (50, 40). A minimum fraction above its maximum gives a negative
// size.
Rect C::InnerLerp(const Rect& rect, float xMin, float yMin, float xMax, float yMax) {
  const Vector2 from = InnerLerp(rect, xMin, yMin);
  const Vector2 to = InnerLerp(rect, xMax, yMax);
  return Rect(from, to - from);
}

Vector2 C::RandomPosition(const Rect& rect) {
  // The draws are separate statements because C++ leaves the evaluation order of call arguments
  // open; this way x always takes the first random value and y the second.
  const float x = Engine::Random::value();
  const float y = Engine::Random::value();
  return InnerLerp(rect, x, y);
}

// The first argument has no influence on the result. The size is set before the center, because
// the position that puts the center in place depends on the size.
Rect C::FromCenter(const Rect& /*rect*/, Vector2 center, Vector2 size) {
  Rect result(Vector2(0.0F, 0.0F), size);
  result.SetCenter(center);
  return result;
}

Rect C::Scale(const Rect& rect, float f) { return Scale(rect, f, f); }

// The center stays where it is: (0, 0) sized 10 by 10 with both factors 2 becomes (-5, -5) sized
// 20 by 20.
Rect C::Scale(const Rect& rect, float fx, float fy) {
  Rect result(0.0F, 0.0F, rect.width * fx, rect.height * fy);
  result.SetCenter(rect.center());
  return result;
}

// Divides position as well as size, turning units such as pixels into fractions of a whole: (960,
// 540, 192, 108) over 1920 and 1080 gives (0.5, 0.5, 0.1, 0.1). Neither divisor may be zero.
Rect C::Normalized(const Rect& rect, float fx, float fy) {
  return Rect(rect.x / fx, rect.y / fy, rect.width / fx, rect.height / fy);
}

Rect C::Grown(const Rect& rect, float f) { return Grown(rect, Vector2(f, f)); }

// `half` is added on every side, so each dimension grows by twice that: (10, 10, 20, 20) with 2
// becomes (8, 8, 24, 24). Negative values shrink the rectangle.
Rect C::Grown(const Rect& rect, Vector2 half) { return Rect(rect.position() - half, rect.size() + half * 2.0F); }

// Cells come row by row, starting at rect.y, so column j of row i is at i * cols + j. A 100 by 50
// rectangle at the origin with 4 columns and 2 rows has 25 by 25 cells; column 2 of row 1 is entry
// 6, centered at (62.5, 37.5). Counts below 1 are treated as 1.
std::vector<Rect> C::Split(const Rect& rect, int cols, int rows) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  const Vector2 cell(rect.width / static_cast<float>(cols), rect.height / static_cast<float>(rows));
  std::vector<Rect> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      const Vector2 center(rect.x + cell.x * (static_cast<float>(j) + 0.5F),
                           rect.y + cell.y * (static_cast<float>(i) + 0.5F));
      cells[static_cast<std::size_t>(i) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(j)] =
          FromCenter(rect, center, cell);
    }
  }
  return cells;
}

MultiArray<Rect> C::Split2D(const Rect& rect, int cols, int rows) {
  // Repeats the clamping done in Split, because the grid's shape and the index i * cols + j below
  // must use the same counts as the flat list.
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  const std::vector<Rect> cells = Split(rect, cols, rows);
  MultiArray<Rect> grid({cols, rows});
  for (int i = 0; i < rows; ++i) {
    // The grid is addressed column first, {j, i}, while the flat list is stored row by row.
    for (int j = 0; j < cols; ++j) grid.At({j, i}) = cells[static_cast<std::size_t>(i * cols + j)];
  }
  return grid;
}

// ---- 3D boxes -----------------------------------------------------------------------------------------------

Vector3 C::InnerLerp(const Bounds& bounds, float x, float y, float z) {
  const Vector3 min = bounds.min();
  const Vector3 max = bounds.max();
  return {min.x + Engine::Mathf::Clamp01(x) * (max.x - min.x), min.y + Engine::Mathf::Clamp01(y) * (max.y - min.y),
          min.z + Engine::Mathf::Clamp01(z) * (max.z - min.z)};
}

Vector3 C::InnerInverseLerp(const Bounds& bounds, Vector3 point, bool clamped) {
  const Vector3 min = bounds.min();
  const Vector3 max = bounds.max();
  if (!clamped) {
    return {InverseLerpUnclamped(min.x, max.x, point.x), InverseLerpUnclamped(min.y, max.y, point.y),
            InverseLerpUnclamped(min.z, max.z, point.z)};
  }
  // A flat axis gives 0 instead of dividing by zero. From 2 to 6, point 5 gives 0.75 and point 9
  // is clamped to 1.
  const auto axis = [](float lo, float hi, float p) {
    const float size = hi - lo;
    return size == 0.0F ? 0.0F : Engine::Mathf::Clamp01((p - lo) / size);
  };
  return {axis(min.x, max.x, point.x), axis(min.y, max.y, point.y), axis(min.z, max.z, point.z)};
}

Vector3 C::RandomPosition(const Bounds& bounds) {
  const float x = Engine::Random::value();
  const float y = Engine::Random::value();
  const float z = Engine::Random::value();
  return InnerLerp(bounds, x, y, z);
}

bool C::Contains(const Bounds& bounds, const Bounds& other) {
  return bounds.Contains(other.min()) && bounds.Contains(other.max());
}

std::vector<Vector3> C::GetCorners(const Bounds& bounds) {
  const std::array<Vector3, 8> corners = CornersOf(bounds.min(), bounds.max());
  return {corners.begin(), corners.end()};
}

void C::GetPointsNoAlloc(const Bounds& bounds, std::span<Vector3> points) {
  // Checked before anything is written, so a span that is too short is left untouched. In a longer
  // one the entries after the eighth keep their values.
  if (points.size() < 8) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  const std::array<Vector3, 8> corners = CornersOf(bounds.min(), bounds.max());
  std::copy(corners.begin(), corners.end(), points.begin());
}

// The min corner lies on the three lower faces and the max corner on the three upper ones, so two
// points serve all six planes. Normals point out of the box unless normalsInside flips them. The
// order is -x, -z, -y, +x, +z, +y.
std::array<Engine::Plane, 6> C::GetPlanes(const Bounds& bounds, bool normalsInside) {
  const float s = normalsInside ? -1.0F : 1.0F;
  const Vector3 min = bounds.min();
  const Vector3 max = bounds.max();
  return {Engine::Plane(Vector3::left() * s, min),  Engine::Plane(Vector3::back() * s, min),
          Engine::Plane(Vector3::down() * s, min),  Engine::Plane(Vector3::right() * s, max),
          Engine::Plane(Vector3::forward() * s, max), Engine::Plane(Vector3::up() * s, max)};
}

// The return value tells whether the ray starts inside the box, not whether a face was hit. From
// inside, the nearest plane ahead is where the ray leaves: in a box from -1 to 1 with direction
// (0.8, 0.6, 0) from the center, +x is at 1.25 and +y at about 1.67, so dist is 1.25.
bool C::IntersectRayFromInside(const Bounds& bounds, const Engine::Ray& ray, float& dist) {
  dist = 0.0F;
  if (!bounds.Contains(ray.origin())) return false;
  bool hit = false;
  float nearest = std::numeric_limits<float>::infinity();
  for (const Engine::Plane& plane : GetPlanes(bounds, true)) {
    float enter = 0.0F;
    if (plane.Raycast(ray, enter) && enter < nearest) {
      nearest = enter;
      hit = true;
    }
  }
  if (hit) dist = nearest;
  return true;
}

// ---- Integer boxes ------------------------------------------------------------------------------------------

void C::Encapsulate(BoundsInt& bounds, Vector3Int point) {
  // The max moves to the point itself, not one past it.
  bounds.SetMinMax(MinOf(bounds.min(), point), MaxOf(bounds.max(), point));
}

void C::Expand(BoundsInt& bounds, int i) { Expand(bounds, Vector3Int(i, i, i)); }

// Grows by i on both sides: an axis from 0 to 4 with i = 1 becomes -1 to 5, so its size rises by
// 2. Negative values shrink the box.
void C::Expand(BoundsInt& bounds, Vector3Int i) {
  bounds.SetMax(bounds.max() + i);
  bounds.SetMin(bounds.min() - i);
}

std::vector<Vector3Int> C::GetCorners(const BoundsInt& bounds) {
  const std::array<Vector3Int, 8> corners = CornersOf(bounds.min(), bounds.max());
  return {corners.begin(), corners.end()};
}

// ---- Bounds of scene objects --------------------------------------------------------------------------------

void C::ThrowMissingObject(const char* what) {
  // `what` is put in after "The", so pass a noun without an article, such as "renderer".
  throw Engine::MissingReferenceException(std::string("The ") + what + " is missing or destroyed.");
}

// Dead components are passed over, and a given boundsFunction replaces the choice by component
// kind. If nothing contributes, the result is a default-constructed box.
Bounds C::UnionOfBounds(const std::vector<Engine::Component*>& components, bool includeInactive,
                        const BoundsFunction& boundsFunction) {
  const auto defaultBounds = [](Engine::Component* component) {
    if (auto* collider = dynamic_cast<Engine::Collider*>(component)) return collider->bounds();
    if (auto* collider2d = dynamic_cast<Engine::Collider2D*>(component)) return collider2d->bounds();
    if (auto* renderer = dynamic_cast<Engine::Renderer*>(component)) return renderer->bounds();
    return Bounds();
  };
  // With active objects only, the switchable kinds (colliders, renderers, scripted components) must be enabled.
  const auto skippedAsDisabled = [](Engine::Component* component) {
    const bool switchable = dynamic_cast<Engine::Collider*>(component) != nullptr ||
                            dynamic_cast<Engine::Collider2D*>(component) != nullptr ||
                            dynamic_cast<Engine::Renderer*>(component) != nullptr ||
                            dynamic_cast<Engine::MonoBehaviour*>(component) != nullptr;
    const auto* behaviour = dynamic_cast<Engine::Behaviour*>(component);
    return switchable && behaviour != nullptr && !behaviour->enabled();
  };

  Bounds result;
  bool first = true;
  for (Engine::Component* component : components) {
    if (!Engine::Object::IsAlive(component)) continue;
    if (!includeInactive && skippedAsDisabled(component)) continue;
    const Bounds box = boundsFunction ? boundsFunction(component) : defaultBounds(component);
    // A running result with a diagonal under 1e-5 is replaced, not merged. After a sizeless box at
    // the origin, a box from 10 to 12 gives 10 to 12 rather than 0 to 12. Only the running result
    // is tested; a sizeless box that arrives later is still merged.
    if (first || result.size().sqrMagnitude() < 1e-10F) {
      result = box;
    } else {
      result.Encapsulate(box);
    }
    first = false;
  }
  return result;
}

Bounds C::GetRendererBounds(Engine::GameObject* object, bool includeInactive) {
  return GetBounds<Engine::Renderer>(object, includeInactive);
}

// Gathers boxes from the kinds of component switched on by the flags and merges them, in the
// root's own space for Space::Self. Returns false, with a default-constructed box, when nothing
// contributed.
bool C::CalculateBounds(Engine::GameObject* root, Bounds& bounds, Engine::Space space, bool renderers,
                        bool colliders, bool meshes, bool graphics, bool particles) {
  // Reset before the check on root, so the caller's box holds no old value even when the call
  // throws.
  bounds = Bounds();
  if (!Engine::Object::IsAlive(root)) ThrowMissingObject("root object");
  const Engine::Transform* rootTransform = root->transform();
  const bool local = space == Engine::Space::Self;
  bool found = false;
  // The first box is taken over whole; merging it into the default box would pull in the origin
  // and turn 5 to 7 into 0 to 7.
  const auto contribute = [&](const Bounds& box) {
    if (!found) {
      bounds = box;
      found = true;
    } else {
      bounds.Encapsulate(box);
    }
  };
  // Boxes an already axis-aligned world box a second time, so under a rotated root the result can
  // be loose. A unit cube aligned with a root turned by 45 degrees has a world box about 1.41
  // wide, which comes back as 2 wide.
  const auto intoRootSpace = [&](const Bounds& worldBox) {
    if (!local) return worldBox;
    return MapBox(worldBox, [&](Vector3 p) { return rootTransform->InverseTransformPoint(p); });
  };

  if (renderers) {
    PooledComponents<Engine::Renderer> list;
    root->GetComponentsInChildren<Engine::Renderer>(false, list.items());
    for (Engine::Renderer* renderer : list.items()) {
      if (!renderer->enabled()) continue;
      // `particles` only filters within this step; without `renderers` it has no effect.
      if (!particles && dynamic_cast<Engine::ParticleSystemRenderer*>(renderer) != nullptr) continue;
      contribute(intoRootSpace(renderer->bounds()));
    }
  }

  if (meshes) {
    PooledComponents<Engine::MeshFilter> list;
    root->GetComponentsInChildren<Engine::MeshFilter>(false, list.items());
    for (Engine::MeshFilter* filter : list.items()) {
      // A filter without a mesh is skipped here, since the mesh is dereferenced below. No renderer
      // is consulted, so an object whose renderer is disabled still counts in this step.
      if (filter->sharedMesh() == nullptr) continue;
      const Engine::Mesh* mesh = Engine::Application::isPlaying() ? filter->mesh() : filter->sharedMesh();
      const Engine::Transform* filterTransform = filter->transform();
      // Mesh bounds are in the mesh's own space, so they first go to world space through the
      // filter's transform and only then into the root's space.
      const Bounds worldBox =
          MapBox(mesh->bounds(), [&](Vector3 p) { return filterTransform->TransformPoint(p); });
      contribute(intoRootSpace(worldBox));
    }
  }

  if (graphics) {
    PooledComponents<Engine::UI::Graphic> list;
    // Passes true where the other steps pass false, so graphics on inactive objects are collected
    // as well; the enabled test below still applies.
    root->GetComponentsInChildren<Engine::UI::Graphic>(true, list.items());
    for (Engine::UI::Graphic* graphic : list.items()) {
      if (!graphic->enabled()) continue;
      const Engine::UI::RectTransform* rectTransform = graphic->rectTransform();
      if (rectTransform == nullptr) continue;
      const std::array<Vector3, 4> corners = local ? rectTransform->GetLocalCorners() : rectTransform->GetWorldCorners();
      contribute(BoundsFromCorners(std::span<const Vector3>(corners)));
    }
  }

  // Colliders are a fallback, used only when no earlier step contributed a box, which is why this
  // step must stay last.
  if (colliders && !found) {
    PooledComponents<Engine::Collider> list;
    root->GetComponentsInChildren<Engine::Collider>(false, list.items());
    for (Engine::Collider* collider : list.items()) {
      if (!collider->enabled()) continue;
      contribute(intoRootSpace(collider->bounds()));
    }
  }
  return found;
}

// The points may come in any order. With none, the seeds survive and give an inverted box centered
// at 0 with negative extents.
Bounds C::BoundsFromCorners(std::span<const Vector3> points) {
  Vector3 min(kFloatMax, kFloatMax, kFloatMax);
  Vector3 max(-kFloatMax, -kFloatMax, -kFloatMax);
  for (const Vector3& p : points) {
    min = Vector3::Min(p, min);
    max = Vector3::Max(p, max);
  }
  // Half of each corner before subtracting, so the empty box (max - min = -2 x float max) does not overflow to
  // infinity and its corners read back as given. For any other box this equals (max - min) / 2.
  const Vector3 extents = max * 0.5F - min * 0.5F;
  Bounds box;
  // The center is built from min and half the size, so min 2 and max 6 give extents 2 and center
  // 4.
  box.SetCenter(min + extents);
  box.SetExtents(extents);
  return box;
}

// ---- Cameras ------------------------------------------------------------------------------------------------

float C::ScreenToWorldSize(const Engine::Camera* camera, float pixelSize, float clipPlane) {
  const Engine::Camera& cam = CameraOrThrow(camera);
  const auto pixelHeight = static_cast<float>(cam.pixelHeight());
  if (cam.orthographic()) return 2.0F * cam.orthographicSize() * pixelSize / pixelHeight;
  return 2.0F * pixelSize * clipPlane * HalfFieldOfViewTan(cam) / pixelHeight;
}

float C::WorldToScreenSize(const Engine::Camera* camera, float worldSize, float clipPlane) {
  const Engine::Camera& cam = CameraOrThrow(camera);
  // Half the height of the view in world units, at distance clipPlane in perspective, which must
  // therefore not be zero there. The method inverts ScreenToWorldSize: size 5 and 1000 pixels turn
  // 1 unit back into 100 pixels.
  const float b = cam.orthographic() ? cam.orthographicSize() : HalfFieldOfViewTan(cam) * clipPlane;
  return static_cast<float>(cam.pixelHeight()) * worldSize * 0.5F / b;
}

Engine::Vector4 C::GetClipPlane(const Engine::Camera* camera, Vector3 point, Vector3 normal) {
  const Engine::Matrix4x4 worldToCamera = CameraOrThrow(camera).worldToCameraMatrix();
  const Vector3 p = worldToCamera.MultiplyPoint(point);
  // The normal is transformed as a direction, without the camera's translation, and normalized so
  // that w below is a true distance. A point q in camera space is on the plane when dot(n, q) + w
  // is 0: for p = (0, 0, -5) and n = (0, 0, -1), w is -5, and q = (0, 0, -8) gives 3.
  const Vector3 n = worldToCamera.MultiplyVector(normal).normalized();
  return {n.x, n.y, n.z, -Vector3::Dot(p, n)};
}

// Builds factors that turn a depth value d into linear depth: 1 / (x * d + y) as a fraction of the
// far distance, 1 / (z * d + w) in world units. With near 1 and far 100 on a reversed buffer, z is
// 0.99 and w is 0.01, so d = 1 gives 1 and d = 0 gives 100. The near distance must not be zero.
Engine::Vector4 C::GetZBufferParams(const Engine::Camera* camera) {
  const Engine::Camera& cam = CameraOrThrow(camera);
  const double f = cam.farClipPlane();
  const double n = cam.nearClipPlane();
  if (Engine::SystemInfo::usesReversedZBuffer()) {
    return {static_cast<float>(f / n - 1.0), 1.0F, static_cast<float>(1.0 / n - 1.0 / f), static_cast<float>(1.0 / f)};
  }
  return {static_cast<float>(1.0 - f / n), static_cast<float>(f / n), static_cast<float>(1.0 / f - 1.0 / n),
          static_cast<float>(1.0 / n)};
}

// Tests the renderer's bounding box against the frustum planes only. Objects hidden behind others
// still count as visible, and so can a box just outside a corner of the frustum.
bool C::IsVisibleFrom(const Engine::Renderer* renderer, const Engine::Camera* camera) {
  const Engine::Camera& cam = CameraOrThrow(camera);
  if (!Engine::Object::IsAlive(renderer)) ThrowMissingObject("renderer");
  return Engine::GeometryUtility::TestPlanesAABB(Engine::GeometryUtility::CalculateFrustumPlanes(cam),
                                                 renderer->bounds());
}

// ---- Mesh outlines ------------------------------------------------------------------------------------------

std::vector<C::Edge> C::GetEdges(std::span<const int> indices) {
  std::vector<Edge> edges;
  edges.reserve(indices.size());
  // Written as t + 2 < size because size - 2 would wrap around for spans shorter than two. One or
  // two leftover indices at the end are ignored.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = indices[t];
    const int b = indices[t + 1];
    const int c = indices[t + 2];
    const int triangle = static_cast<int>(t);
    edges.emplace_back(a, b, triangle);
    edges.emplace_back(b, c, triangle);
    edges.emplace_back(c, a, triangle);
  }
  return edges;
}

// Drops pairs of edges that run in opposite directions, as neighbouring triangles with the same
// winding produce them. In the GetEdges example 1-2 and 2-1 go, leaving 0-1, 2-0, 1-3, 3-2. Two
// edges in the same direction do not cancel. The search compares pairs, so its cost grows with the
// square of the edge count.
std::vector<C::Edge> C::FindBoundary(const std::vector<Edge>& edges) {
  std::vector<Edge> result = edges;
  int a = static_cast<int>(result.size()) - 1;
  while (a >= 1) {
    bool removed = false;
    for (int b = a - 1; b >= 0; --b) {
      const Edge& later = result[static_cast<std::size_t>(a)];
      const Edge& earlier = result[static_cast<std::size_t>(b)];
      if (earlier.vertice1 == later.vertice2 && earlier.vertice2 == later.vertice1) {
        // Shared by two triangles: an inner edge. Remove the later one first so b's position stays valid.
        result.erase(result.begin() + a);
        result.erase(result.begin() + b);
        removed = true;
        break;
      }
    }
    // After a removal two entries at or below a are gone, so the next unvisited edge has moved
    // from a - 1 to a - 2.
    a -= removed ? 2 : 1;
  }
  return result;
}

// Chains edges end to start by swapping the follower of edge i into place i + 1. From 0-1, 2-0,
// 1-3, 3-2 it makes 0-1, 1-3, 3-2, 2-0. When an edge has no follower among the later ones, the
// next entry stays and starts a new chain, so separate closed outlines end up one after another.
std::vector<C::Edge> C::SortEdges(const std::vector<Edge>& edges) {
  std::vector<Edge> result = edges;
  // Signed, so that count - 2 goes negative for lists of fewer than two edges and the loop does
  // not run.
  const int count = static_cast<int>(result.size());
  for (int i = 0; i < count - 2; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (result[static_cast<std::size_t>(j)].vertice1 == result[static_cast<std::size_t>(i)].vertice2) {
        if (j != i + 1) std::swap(result[static_cast<std::size_t>(j)], result[static_cast<std::size_t>(i + 1)]);
        break;
      }
    }
  }
  return result;
}

}  // namespace Zelvane
