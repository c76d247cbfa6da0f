// Uploads each drawn frame to a streaming texture of the window's renderer and copies it over the window.
#include "platform/render/window_presenter.h"

#include <SDL.h>

#include "platform/log/debug.h"
#include "platform/render/render_pipeline.h"
#include "platform/window/window.h"

namespace Engine {

// Each frame, the window's draw hook calls Present, which has the pipeline draw into frame_ at the
// window's pixel size, uploads it to texture_ and copies that over the window. The constructor
// registers the hook and the destructor removes it, so the window must outlive the presenter.
WindowPresenter::WindowPresenter(Window& window) : window_(window) {
  hook_ = window_.AddDrawHook([this](SDL_Renderer* renderer) { Present(renderer); });
}

WindowPresenter::~WindowPresenter() {
  window_.RemoveDrawHook(hook_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

void WindowPresenter::Present(SDL_Renderer* renderer) {
  if (renderer == nullptr) return;
  const int w = window_.pixelWidth(), h = window_.pixelHeight();
  if (w <= 0 || h <= 0) return;
  if (frame_.width() != w || frame_.height() != h) frame_.Resize(w, h);
  RenderPipeline::Render(frame_);
  if (texture_ == nullptr || textureWidth_ != w || textureHeight_ != h) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    textureWidth_ = w;
    textureHeight_ = h;
    // A failed creation leaves texture_ null, so the next frame tries again even though the size
    // was already stored.
    if (texture_ == nullptr) {
      Debug::LogError(std::string("Cannot make the frame texture: ") + SDL_GetError());
      return;
    }
  }
  SDL_UpdateTexture(texture_, nullptr, frame_.bytes().data(), w * 4);
  SDL_RenderCopy(renderer, texture_, nullptr, nullptr);
}

}  // namespace Engine
