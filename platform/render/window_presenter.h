// Shows the drawn frame in the SDL window: each frame the pipeline draws into an off-screen image of the
// window's pixel size, which is uploaded and copied to the window (before the window's other draw hooks).
#pragma once

#include <cstdint>

#include "platform/render/render_target.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace Engine {

class Window;

class WindowPresenter {
public:
  explicit WindowPresenter(Window& window);
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // The last frame drawn.
  const RenderTarget& frame() const noexcept { return frame_; }

private:
  void Present(SDL_Renderer* renderer);

  Window& window_;
  std::uint64_t hook_ = 0;
  RenderTarget frame_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace Engine
