// The one place frames become pixels: an SDL_Renderer that takes a DrawList's buffers with SDL_RenderGeometry,
// one call per command, with each texture uploaded once and kept until its pixels change. A device either draws
// into a window's renderer (the window owns it) or is an off-screen device of its own that draws into a target
// texture and reads the frame back (screenshots, tests, benchmarks).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/frame_image.h"
#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Engine {

class RenderDevice {
public:
  // Accelerated: SDL's GPU renderers (OpenGL, GLES; on a machine without a GPU, Mesa's drivers do the work).
  // Software: SDL's software renderer over a memory surface, which needs no video device at all.
  enum class Kind { Accelerated, Software };

  // Draws through a renderer someone else owns (the window's).
  explicit RenderDevice(SDL_Renderer* renderer);
  // An off-screen device of the kind; an accelerated one that cannot start falls back to software. Null (and an
  // error logged) when not even that starts. Without a display the offscreen video driver is used.
  static std::unique_ptr<RenderDevice> CreateOffscreen(Kind kind);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // The kind off-screen frames use in this build: software under the sanitizers (the GL drivers' own
  // allocations would read as leaks there), accelerated otherwise.
  static Kind DefaultOffscreenKind();
  // The device frames are read back with: the window's while one draws, else the shared off-screen device
  // (made on first use; null when no renderer starts).
  static RenderDevice* Current();

  SDL_Renderer* sdlRenderer() const noexcept { return renderer_; }
  // SDL's name for the renderer ("opengl", "opengles2", "software", ...).
  std::string name() const;

  // Draws the list's commands into the renderer's current target, in order, from the first one that can show.
  void Submit(const DrawList& list);
  // How SDL draws the command: blended, or written as it stands (clears, opaque pixels).
  static SDL_BlendMode BlendOf(const DrawCommand& command);
  // Makes the device's target texture (width x height) the one drawn into, cleared to transparent black.
  // False, with an error logged, when it cannot be made.
  bool BindTarget(int width, int height);
  // Draws the list into the target texture of its size (bound, cleared, drawn; the previous target is restored).
  bool DrawToTarget(const DrawList& list);
  // Draws the list into a target texture of its size and reads the pixels into the image (resized to match).
  // False, with an error logged, when the target cannot be made or read.
  bool DrawToImage(const DrawList& list, FrameImage& image);
  // Waits until everything submitted so far is drawn (reads one pixel of the current target back).
  void Finish();

  // The texture's copy on this device, uploaded when missing or when its pixels changed; null when it cannot
  // be made (logged once per texture).
  SDL_Texture* TextureOf(const Texture2D& texture);
  // Frees a texture's copy if its device still exists (textures call this when they go).
  static void Release(Texture2D::Uploaded& uploaded);

private:
  RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, bool ownsVideo);
  // Fills split_ with the command's triangles cut small for the software renderer; false when none is large.
  bool SplitLargeTriangles(const SDL_Vertex* vertices, const int* indices, int indexCount);

  std::uint64_t id_;
  SDL_Renderer* renderer_ = nullptr;
  bool owned_ = false;           // made here (destroyed with the device)
  SDL_Window* window_ = nullptr;  // the hidden window of an accelerated off-screen device
  SDL_Surface* surface_ = nullptr;  // the surface of a software device
  bool ownsVideo_ = false;       // started the video subsystem
  bool software_ = false;        // SDL's software renderer, which needs large textured triangles split
  std::vector<SDL_Vertex> split_;  // a command's triangles split for it, kept between frames
  SDL_Texture* target_ = nullptr;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

}  // namespace Engine
