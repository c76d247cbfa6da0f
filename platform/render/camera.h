// The camera: an orthographic view along its forward axis (+z by default), its viewport on the screen, the
// conversions between world, viewport and screen points (screen pixels, origin bottom-left, y up, as pointer
// positions), and what it draws (culling mask, depth order, background).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector3.h"

namespace Engine {



enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
  // The first enabled camera tagged "MainCamera" (lowest depth first); when none is tagged, the first enabled
  // camera by depth. Null when there is no enabled camera.
  static Camera* main();
  // Every enabled camera on an active object, by depth (then enable order).
  static std::vector<Camera*> allCameras();
  // The same into a list the caller keeps (each frame's drawing reuses one).
  static void AllCameras(std::vector<Camera*>& into);
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  bool orthographic() const noexcept { return orthographic_; }
  void SetOrthographic(bool value) noexcept { orthographic_ = value; }
  // Half the view height in world units.
  float orthographicSize() const noexcept { return orthographicSize_; }
  void SetOrthographicSize(float value) noexcept { orthographicSize_ = value; }
  // Vertical field of view in degrees (kept for callers; the view is drawn orthographic).
  float fieldOfView() const noexcept { return fieldOfView_; }
  void SetFieldOfView(float value) noexcept { fieldOfView_ = value; }
  // Width over height: the viewport's own unless set; ResetAspect returns to the viewport's.
  float aspect() const;
  void SetAspect(float value) noexcept { aspect_ = value; aspectSet_ = true; }
  void ResetAspect() noexcept { aspectSet_ = false; }
  float nearClipPlane() const noexcept { return near_; }
  void SetNearClipPlane(float value) noexcept { near_ = value; }
  float farClipPlane() const noexcept { return far_; }
  void SetFarClipPlane(float value) noexcept { far_ = value; }
  Color backgroundColor() const noexcept { return background_; }
  void SetBackgroundColor(Color value) noexcept { background_ = value; }
  CameraClearFlags clearFlags() const noexcept { return clearFlags_; }
  void SetClearFlags(CameraClearFlags value) noexcept { clearFlags_ = value; }
  // Layers drawn: bit i for layer i (all by default).
  int cullingMask() const noexcept { return cullingMask_; }
  void SetCullingMask(int mask) noexcept { cullingMask_ = mask; }
  // Cameras draw in increasing depth; later ones draw over earlier ones.
  float depth() const noexcept { return depth_; }
  void SetDepth(float value) noexcept { depth_ = value; }
  // The viewport in normalised screen coordinates (0..1) and the same in pixels of the screen.
  Rect rect() const noexcept { return rect_; }
  void SetRect(const Rect& value) noexcept { rect_ = value; }
  Rect pixelRect() const;
  void SetPixelRect(const Rect& pixels);
  int pixelWidth() const;
  int pixelHeight() const;

  // Conversions for the screen (Engine::Screen's size). A screen or viewport point's z is the distance in
  // front of the camera; a world point's screen z is its distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // A ray from the near plane at the screen point along the view direction.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // World to camera space (camera looking along -z in that space, as the usual view matrix) and the projection.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // Whether a world box overlaps the view volume (the box's corners in camera space against the view box).
  bool SeesBounds(const Bounds& worldBounds) const { return SeesBounds(worldBounds, aspect()); }
  bool SeesBounds(const Bounds& worldBounds, float aspect) const;

  // The same conversions for a target of the given pixel size (what the pipeline uses to draw).
  Vector3 WorldToScreenPoint(const Vector3& world, int targetWidth, int targetHeight) const;
  Rect PixelRectFor(int targetWidth, int targetHeight) const;
  float AspectFor(int targetWidth, int targetHeight) const;

  void OnEnable() override;
  void OnDisable() override;

private:
  Vector3 ViewToWorld(float viewX, float viewY, float distance) const;
  Vector3 WorldToView(const Vector3& world) const;  // x right, y up, z forward distance

  bool orthographic_ = true;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float aspect_ = 1.0f;
  bool aspectSet_ = false;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Color background_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  int cullingMask_ = -1;
  float depth_ = 0.0f;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  std::uint64_t enableOrder_ = 0;
};

}  // namespace Engine
