// Builds a frame: every enabled camera in depth order clears its viewport and draws the world renderers it sees
// (sorted by sorting layer, sorting order, then farther first), then the screen passes draw on top in their
// order (the UI's canvases, overlays such as the FPS counter). The frame is a DrawList that a render device
// draws, so the window, a screenshot and a test all draw the same frame the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_image.h"

namespace Engine {

class Camera;
class Renderer;
class Texture2D;

// What a renderer or a screen pass draws with: the frame's draw list in pixels and, for world drawing, the camera.
class DrawContext {
public:
  DrawContext(DrawList& target, const Camera* camera) : target_(target), camera_(camera) {}

  DrawList& target() noexcept { return target_; }
  // Null in screen passes.
  const Camera* camera() const noexcept { return camera_; }
  // World point to target pixels through the camera (screen passes: x and y unchanged).
  Vector2 WorldToPixel(const Vector3& world) const;
  // Target pixels per world unit at the camera's scale (1 in screen passes).
  float PixelsPerUnit() const;

  void DrawTriangles(std::span<const RenderVertex> vertices, const Texture2D* texture = nullptr) {
    target_.DrawTriangles(vertices, texture);
  }

private:
  DrawList& target_;
  const Camera* camera_;
};

class RenderPipeline {
public:
  using PassToken = std::uint64_t;
  using ScreenPass = std::function<void(DrawContext&)>;

  // Builds the frame into the list (reset by the caller to the target's size). Exceptions from renderers and
  // passes are logged and drawing goes on.
  static void Render(DrawList& target);
  // The frame drawn at this size by the current render device and read back (tests, screenshots); an empty
  // image when no device can draw.
  static FrameImage RenderToTarget(int width, int height);

  // Screen passes draw after every camera, in increasing order (then add order). The UI toolkit draws its
  // canvases here; overlays use high orders. Passes survive engine resets; their owners remove them.
  static PassToken AddScreenPass(int order, ScreenPass pass);
  static void RemoveScreenPass(PassToken token);

  // Called by Renderer::OnEnable/OnDisable; the list holds weak handles, so freed renderers drop out.
  static void Register(Renderer* renderer);
  static void Unregister(Renderer* renderer);
  // Every registered live renderer (enable order).
  static std::vector<Renderer*> Renderers();

  // The colour behind everything when no camera draws (black).
  static constexpr Color kNoCameraColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Engine
