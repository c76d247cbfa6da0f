// Camera projection and conversions. View space: x right, y up, z forward (the camera looks along +z of its
// transform); viewport (0..1) across the camera's rectangle; screen pixels with origin bottom-left, y up.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace Engine {

namespace {
// Keeps one list of enabled cameras and maps points between world, view, viewport and screen
// space. OnEnable and OnDisable maintain the list, AllCameras filters and sorts it, and main picks
// from the result. The point conversions chain through the view-space helpers and the pixel
// rectangle, and they use the orthographic size whatever orthographic_ says; projectionMatrix is
// where that flag counts. The overloads that take a target size do the same maths without reading
// Screen.
struct CameraList {
  std::vector<Ref<Camera>> cameras;
  // Only ever rises, so a camera that is disabled and enabled again sorts after the others of its
  // depth.
  std::uint64_t nextOrder = 1;
};
CameraList& Cameras() {
  static auto* list = new CameraList();  // outlives cameras freed at shutdown
  return *list;
}
}  // namespace

void Camera::OnEnable() {
  auto& list = Cameras();
  enableOrder_ = list.nextOrder++;
  list.cameras.emplace_back(this);
}

void Camera::OnDisable() {
  auto& list = Cameras().cameras;
  // Entries whose camera is already gone are dropped in the same pass.
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; }),
             list.end());
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  AllCameras(out);
  return out;
}

void Camera::AllCameras(std::vector<Camera*>& into) {
  auto& list = Cameras().cameras;
  // Must run before the loop below, which uses each Get() result without a null check.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Camera>& c) { return !c; }), list.end());
  into.clear();
  for (const auto& ref : list) {
    Camera* camera = ref.Get();
    if (camera->isActiveAndEnabled()) into.push_back(camera);
  }
  // Enable order is unique, so a plain sort keeps the order of equal depths and needs no buffer.
  std::sort(into.begin(), into.end(), [](const Camera* a, const Camera* b) {
    if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
    return a->enableOrder_ < b->enableOrder_;
  });
}

Camera* Camera::main() {
  const auto cameras = allCameras();
  for (Camera* camera : cameras) {
    // The tag wins over depth: with an untagged camera at depth -1 and a tagged one at 0, the
    // tagged one is returned.
    if (camera->CompareTag("MainCamera")) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

Rect Camera::PixelRectFor(int targetWidth, int targetHeight) const {
  const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
  // Clamps the edges, not the size, so a viewport partly off the target keeps just its visible
  // part: x -0.25 with width 0.75 gives edges 0 and 0.5, which is 400 pixels of an 800-pixel
  // target.
  const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

float Camera::AspectFor(int targetWidth, int targetHeight) const {
  if (aspectSet_) return aspect_;
  const Rect r = PixelRectFor(targetWidth, targetHeight);
  // A viewport without height has no ratio; 1 avoids dividing by zero.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::aspect() const { return AspectFor(Screen::width(), Screen::height()); }
Rect Camera::pixelRect() const { return PixelRectFor(Screen::width(), Screen::height()); }

void Camera::SetPixelRect(const Rect& pixels) {
  // At least 1 each way, so a screen without a size does not divide by zero. The result is stored
  // unclamped; PixelRectFor clamps it on reading.
  const float w = static_cast<float>(std::max(1, Screen::width())), h = static_cast<float>(std::max(1, Screen::height()));
  rect_ = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::nearbyint(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::nearbyint(pixelRect().height)); }

Vector3 Camera::WorldToView(const Vector3& world) const {
  const Transform* t = transform();
  // Translation is undone before rotation, the reverse of ViewToWorld. The transform's scale takes
  // no part.
  return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::ViewToWorld(float viewX, float viewY, float distance) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * Vector3{viewX, viewY, distance};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 v = WorldToView(world);
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * aspect();
  // The view centre maps to 0.5. With size 5 and aspect 2 the half width is 10, so a point 5 units
  // to the right lands at 0.5 + 5 / 20 = 0.75.
  return {0.5f + v.x / (2.0f * halfWidth), 0.5f + v.y / (2.0f * halfHeight), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * aspect();
  return ViewToWorld((viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  // An empty pixel rectangle gives 0 on that axis instead of a division by zero.
  return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f,
          screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int targetWidth, int targetHeight) const {
  const Vector3 v = WorldToView(world);
  const float halfHeight = orthographicSize_;
  // An aspect fixed by SetAspect still takes precedence over the target's own shape here.
  const float halfWidth = orthographicSize_ * AspectFor(targetWidth, targetHeight);
  const Rect r = PixelRectFor(targetWidth, targetHeight);
  return {r.x + (0.5f + v.x / (2.0f * halfWidth)) * r.width, r.y + (0.5f + v.y / (2.0f * halfHeight)) * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // Passing near_ as the distance puts the origin on the near plane; the z of the given point is
  // ignored. As the view is orthographic, every ray shares the forward direction.
  return Ray(ViewportToWorldPoint({viewport.x, viewport.y, near_}), transform()->forward());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Unit scale keeps a scaled camera object from stretching the view.
  const Matrix4x4 cameraToWorldRightHanded = Matrix4x4::TRS(t->position(), t->rotation(), {1.0f, 1.0f, 1.0f});
  // Camera space looks along -z, as view matrices do; the world looks along +z.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorldRightHanded.inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic_) {
    return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_, near_, far_);
  }
  return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

bool Camera::SeesBounds(const Bounds& worldBounds, float aspect) const {
  const Vector3 min = worldBounds.min(), max = worldBounds.max();
  // Inverted infinities, so the first corner sets both ends.
  Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose max or min per axis, so 0 to 7 visits each corner once; i = 5 is
    // max x, min y, max z.
    const Vector3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    const Vector3 v = WorldToView(corner);
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * aspect;
  // Touching an edge counts as seen. The test uses the box around the rotated corners, so it can
  // accept a box that just misses the view, but it does not reject one that overlaps it.
  return hi.x >= -halfWidth && lo.x <= halfWidth && hi.y >= -halfHeight && lo.y <= halfHeight && hi.z >= near_ &&
         lo.z <= far_;
}

}  // namespace Engine
