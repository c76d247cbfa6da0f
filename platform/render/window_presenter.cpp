// Builds each frame's draw list and submits it to the window's renderer.
#include "platform/render/window_presenter.h"

#include "platform/render/render_pipeline.h"
#include "platform/window/window.h"

namespace Engine {

// Hooks into the window's drawing, builds a draw list at its pixel size and submits it to a device
// made for the same renderer.
WindowPresenter::WindowPresenter(Window& window) : window_(window) {
  if (window_.sdlRenderer() != nullptr) device_ = std::make_unique<RenderDevice>(window_.sdlRenderer());
  hook_ = window_.AddDrawHook([this](SDL_Renderer* renderer) { Present(renderer); });
}

// The hook captures this, so it must go before the members it uses are destroyed.
WindowPresenter::~WindowPresenter() { window_.RemoveDrawHook(hook_); }

void WindowPresenter::Present(SDL_Renderer* renderer) {
  if (renderer == nullptr || device_ == nullptr || renderer != device_->sdlRenderer()) return;
  const int w = window_.pixelWidth(), h = window_.pixelHeight();
  // No frame is built without an area to draw on.
  if (w <= 0 || h <= 0) return;
  frame_.Reset(w, h);
  RenderPipeline::Render(frame_);
  device_->Submit(frame_);
}

}  // namespace Engine
