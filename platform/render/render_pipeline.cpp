// The frame: cameras in depth order, each clearing its viewport and drawing its sorted draw list, then the
// screen passes.
#include "platform/render/render_pipeline.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer.h"

namespace Engine {

namespace {

struct DrawItem {
  Renderer* renderer;
  int layerValue;
  int order;
  float distance;
  std::size_t sequence;
};

struct PipelineState {
  std::vector<Ref<Renderer>> renderers;
  struct Pass {
    RenderPipeline::PassToken token;
    int order;
    RenderPipeline::ScreenPass pass;
  };
  // Kept in drawing order (order, then add order); shared so a frame's snapshot costs no copies of the passes.
  std::vector<std::shared_ptr<const Pass>> passes;
  RenderPipeline::PassToken nextToken = 1;
  // Per-frame lists, kept between frames so a steady frame allocates nothing.
  std::vector<std::shared_ptr<const Pass>> passSnapshot;
  std::vector<Renderer*> liveRenderers;
  std::vector<DrawItem> items;
  std::vector<Camera*> cameras;
};

PipelineState& State() {
  static auto* state = new PipelineState();  // outlives renderers freed at shutdown
  return *state;
}

// Drops freed renderers and fills the state's list with the live ones (enable order).
const std::vector<Renderer*>& LiveRenderers() {
  auto& state = State();
  auto& list = state.renderers;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Renderer>& r) { return !r; }), list.end());
  state.liveRenderers.clear();
  for (const auto& ref : list) state.liveRenderers.push_back(ref.Get());
  return state.liveRenderers;
}

void DrawCamera(DrawList& target, const Camera& camera, const std::vector<Renderer*>& renderers) {
  const Rect viewport = camera.PixelRectFor(target.width(), target.height());
  if (viewport.width <= 0.0f || viewport.height <= 0.0f) return;
  target.SetClip(viewport);
  if (camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox) {
    Color background = camera.backgroundColor();
    background.a = 1.0f;  // the window shows no transparency
    target.Clear(background);
  }
  const float aspect = camera.AspectFor(target.width(), target.height());
  const Vector3 eye = camera.transform()->position();
  const Vector3 forward = camera.transform()->forward();
  std::vector<DrawItem>& items = State().items;
  items.clear();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    Renderer* renderer = renderers[i];
    if (!Object::IsAlive(renderer) || !renderer->isActiveAndEnabled()) continue;
    const int layer = renderer->gameObject()->layer();
    if ((camera.cullingMask() & (1 << layer)) == 0) continue;
    Bounds box;
    bool seen = false;
    FrameLoop::Guard([&] {
      box = renderer->bounds();
      seen = camera.SeesBounds(box, aspect);
    });
    if (!seen) continue;
    items.push_back(DrawItem{renderer, SortingLayer::GetLayerValueFromName(renderer->sortingLayerName()),
                             renderer->sortingOrder(), Vector3::Dot(box.center() - eye, forward), i});
  }
  // Back to front: sorting layer, then order in layer, then farther first, then enable order (unique, so a plain
  // sort needs no buffer).
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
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

void RenderPipeline::Render(DrawList& target) {
  target.ResetClip();
  target.Clear(kNoCameraColor);
  auto& state = State();
  // A snapshot: passes may add or remove passes while drawing.
  state.passSnapshot.assign(state.passes.begin(), state.passes.end());
  DrawContext screen(target, nullptr);
  const auto runPasses = [&](bool behindWorld) {
    for (const auto& pass : state.passSnapshot) {
      if ((pass->order < 0) != behindWorld) continue;
      target.ResetClip();
      FrameLoop::Guard([&] { pass->pass(screen); });
    }
  };
  // Passes with a negative order (backdrops) go under the world, the others over it.
  runPasses(true);
  const std::vector<Renderer*>& renderers = LiveRenderers();
  Camera::AllCameras(state.cameras);
  for (Camera* camera : state.cameras) DrawCamera(target, *camera, renderers);
  runPasses(false);
  state.passSnapshot.clear();
  target.ResetClip();
}

FrameImage RenderPipeline::RenderToTarget(int width, int height) {
  FrameImage image;
  RenderDevice* device = RenderDevice::Current();
  if (device == nullptr || width <= 0 || height <= 0) return image;
  static DrawList* list = new DrawList();  // reused by every read-back; lives as long as the process
  list->Reset(width, height);
  Render(*list);
  device->DrawToImage(*list, image);
  return image;
}

RenderPipeline::PassToken RenderPipeline::AddScreenPass(int order, ScreenPass pass) {
  auto& state = State();
  const PassToken token = state.nextToken++;
  auto after = std::upper_bound(state.passes.begin(), state.passes.end(), order,
                                [](int o, const auto& p) { return o < p->order; });
  state.passes.insert(after, std::make_shared<const PipelineState::Pass>(PipelineState::Pass{token, order, std::move(pass)}));
  return token;
}

void RenderPipeline::RemoveScreenPass(PassToken token) {
  auto& passes = State().passes;
  passes.erase(std::remove_if(passes.begin(), passes.end(), [token](const auto& p) { return p->token == token; }),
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

std::vector<Renderer*> RenderPipeline::Renderers() { return LiveRenderers(); }

}  // namespace Engine
