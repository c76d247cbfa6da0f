// The frame: cameras in depth order, each clearing its viewport and drawing its sorted draw list, then the
// screen passes.
#include "platform/render/render_pipeline.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace Engine {

namespace {

// Keeps one process-wide list of renderers and one of screen passes, and turns them into a
// picture. Render fills the target with black, runs the passes of negative order, lets each camera
// draw the renderers it sees, then runs the remaining passes. DrawCamera filters, sorts and draws;
// the drawing code receives a DrawContext that holds a camera for the world and null for the
// screen. Renderer and pass callbacks run inside FrameLoop::Guard, so one that throws does not end
// the frame.
struct PipelineState {
  std::vector<Ref<Renderer>> renderers;
  struct Pass {
    RenderPipeline::PassToken token;
    int order;
    RenderPipeline::ScreenPass pass;
  };
  std::vector<Pass> passes;
  RenderPipeline::PassToken nextToken = 1;
};

PipelineState& State() {
  static auto* state = new PipelineState();  // outlives renderers freed at shutdown
  return *state;
}

struct DrawItem {
  Renderer* renderer;
  int layerValue;
  int order;
  float distance;
  std::size_t sequence;
};

void DrawCamera(RenderTarget& target, const Camera& camera, const std::vector<Renderer*>& renderers) {
  const Rect viewport = camera.PixelRectFor(target.width(), target.height());
  if (viewport.width <= 0.0f || viewport.height <= 0.0f) return;
  // The clip is set first because Clear fills just the clip rectangle, which leaves pixels outside
  // this viewport alone. With the other clear flags, what is already drawn inside it stays too.
  target.SetClip(viewport);
  if (camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox) {
    Color background = camera.backgroundColor();
    background.a = 1.0f;  // the window shows no transparency
    target.Clear(background);
  }
  const float aspect = camera.AspectFor(target.width(), target.height());
  const Vector3 eye = camera.transform()->position();
  const Vector3 forward = camera.transform()->forward();
  std::vector<DrawItem> items;
  items.reserve(renderers.size());
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    Renderer* renderer = renderers[i];
    // The pointers were collected before the first camera drew, so a renderer freed or disabled by
    // earlier drawing is caught here.
    if (!Object::IsAlive(renderer) || !renderer->isActiveAndEnabled()) continue;
    const int layer = renderer->gameObject()->layer();
    if ((camera.cullingMask() & (1 << layer)) == 0) continue;
    Bounds box;
    // Starts false so that a renderer whose bounds throw is skipped for this camera.
    bool seen = false;
    FrameLoop::Guard([&] {
      box = renderer->bounds();
      seen = camera.SeesBounds(box, aspect);
    });
    if (!seen) continue;
    // Distance is measured along the camera's forward axis, not in a straight line. With the eye
    // at z -10 looking along +z, centres at z 0 and z 5 give 10 and 15, so within one layer and
    // order the second is drawn first.
    items.push_back(DrawItem{renderer, SortingLayer::GetLayerValueFromName(renderer->sortingLayerName()),
                             renderer->sortingOrder(), Vector3::Dot(box.center() - eye, forward), i});
  }
  // Back to front: sorting layer, then order in layer, then farther first, then enable order.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });
  DrawContext context(target, &camera);
  for (const DrawItem& item : items) {
    FrameLoop::Guard([&] { item.renderer->Draw(context); });
  }
  target.ResetClip();
}

}  // namespace

Vector2 DrawContext::WorldToPixel(const Vector3& world) const {
  if (camera_ == nullptr) return {world.x, world.y};
  const Vector3 p = camera_->WorldToScreenPoint(world, target_.width(), target_.height());
  return {p.x, p.y};
}

float DrawContext::PixelsPerUnit() const {
  if (camera_ == nullptr) return 1.0f;
  const Rect viewport = camera_->PixelRectFor(target_.width(), target_.height());
  const float size = camera_->orthographicSize();
  // The size is half the view's height in world units: a viewport 600 pixels high with size 5
  // gives 600 / 10 = 60 pixels per unit.
  return size > 0.0f ? viewport.height / (2.0f * size) : 0.0f;
}

void RenderPipeline::Render(RenderTarget& target) {
  target.ResetClip();
  target.Clear(kNoCameraColor);
  // A snapshot: passes may add or remove passes while drawing.
  auto passes = State().passes;
  // The sort is stable, so passes of equal order run in the order they were added.
  std::stable_sort(passes.begin(), passes.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  DrawContext screen(target, nullptr);
  const auto runPasses = [&](bool behindWorld) {
    for (const auto& pass : passes) {
      if ((pass.order < 0) != behindWorld) continue;
      // A pass may leave its own clip behind; the reset gives the next one the whole target.
      target.ResetClip();
      FrameLoop::Guard([&] { pass.pass(screen); });
    }
  };
  // Passes with a negative order (backdrops) go under the world, the others over it.
  runPasses(true);
  const std::vector<Renderer*> renderers = Renderers();
  for (Camera* camera : Camera::allCameras()) DrawCamera(target, *camera, renderers);
  runPasses(false);
  target.ResetClip();
}

RenderTarget RenderPipeline::RenderToTarget(int width, int height) {
  RenderTarget target(width, height);
  Render(target);
  return target;
}

RenderPipeline::PassToken RenderPipeline::AddScreenPass(int order, ScreenPass pass) {
  auto& state = State();
  // Tokens count up from 1 and are not reused after a removal, so an old token cannot remove a
  // newer pass.
  const PassToken token = state.nextToken++;
  state.passes.push_back({token, order, std::move(pass)});
  return token;
}

void RenderPipeline::RemoveScreenPass(PassToken token) {
  auto& passes = State().passes;
  // An unknown token changes nothing. Render works on its own copy, so a pass removed during a
  // frame can still run in that frame.
  passes.erase(std::remove_if(passes.begin(), passes.end(), [token](const auto& p) { return p.token == token; }),
               passes.end());
}

void RenderPipeline::Register(Renderer* renderer) {
  auto& list = State().renderers;
  for (const auto& ref : list) {
    // A repeated call keeps the one entry in its old place, so nothing is drawn twice.
    if (ref.Get() == renderer) return;
  }
  list.emplace_back(renderer);
}

void RenderPipeline::Unregister(Renderer* renderer) {
  auto& list = State().renderers;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [renderer](const Ref<Renderer>& r) { return !r || r.Get() == renderer; }),
             list.end());
}

std::vector<Renderer*> RenderPipeline::Renderers() {
  auto& list = State().renderers;
  // Dead handles are dropped first, so the returned pointers are live at this moment, but they do
  // not keep the renderers alive.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Renderer>& r) { return !r; }), list.end());
  std::vector<Renderer*> out;
  out.reserve(list.size());
  for (const auto& ref : list) out.push_back(ref.Get());
  return out;
}

}  // namespace Engine
