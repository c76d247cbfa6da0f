// Shows the frame in the SDL window: each frame the pipeline builds its draw list at the window's pixel size and
// the window's render device draws it (before the window's other draw hooks). While it exists, screenshots
// and read-backs go through the window's renderer too.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/render_device.h"

struct SDL_Renderer;

namespace Engine {

class Window;

class WindowPresenter {
public:
  explicit WindowPresenter(Window& window);
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // The device drawing into the window; null when the window has no renderer.
  RenderDevice* device() const noexcept { return device_.get(); }
  // The last frame's draw list.
  const DrawList& frame() const noexcept { return frame_; }

private:
  void Present(SDL_Renderer* renderer);

  Window& window_;
  std::uint64_t hook_ = 0;
  std::unique_ptr<RenderDevice> device_;
  DrawList frame_;
};

}  // namespace Engine
