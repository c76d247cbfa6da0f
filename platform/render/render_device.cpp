// Render devices: renderer start-up (accelerated, else software), texture uploads, command submission and
// read-back.
#include "platform/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/debug.h"

namespace Engine {

namespace {

// The devices that exist now, and the source of their ids. Ids only count up, so a texture can
// remember its device by number without holding a pointer that may dangle.
struct Devices {
  std::vector<RenderDevice*> live;
  RenderDevice* window = nullptr;  // the device drawing into the open window
  std::uint64_t nextId = 1;
};

// Created on first use and never deleted, which lets device destructors and Release run during
// static destruction.
Devices& Registry() {
  static auto* devices = new Devices();  // textures freed at shutdown still ask it
  return *devices;
}

std::unique_ptr<RenderDevice>& SharedOffscreen() {
  static std::unique_ptr<RenderDevice> device;
  return device;
}

SDL_ScaleMode ToSdl(FilterMode mode) {
  return mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// Starts the video subsystem for an off-screen device; without a display (and no driver asked for) the
// offscreen driver, which reaches the GL drivers through EGL.
bool StartVideo() {
  // When video is already running its driver is chosen, so this only adds a reference. Each
  // successful return must be matched by one SDL_QuitSubSystem, which ownsVideo_ or the failure
  // path in CreateOffscreen takes care of.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* display = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  const bool noDisplay = (display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0');
  if ((asked == nullptr || *asked == '\0') && noDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

// Borrows the window's renderer: the delegated constructor marks it as owned, so the flag is
// turned back here to keep the destructor from destroying it. From now on Current returns this
// device.
RenderDevice::RenderDevice(SDL_Renderer* renderer) : RenderDevice(renderer, nullptr, nullptr, false) {
  owned_ = false;
  Registry().window = this;
}

// Takes over the renderer, window and surface, and the video reference when ownsVideo is set. The
// software flag is read once here and later decides whether Submit must cut up large textured
// triangles.
RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, bool ownsVideo)
    : id_(Registry().nextId++), renderer_(renderer), owned_(true), window_(window), surface_(surface),
      ownsVideo_(ownsVideo) {
  Registry().live.push_back(this);
  SDL_RendererInfo info{};
  software_ = renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Leaves the registry first, so that Release no longer counts this device as alive and will not
// destroy a texture that the renderer has already freed. A borrowed renderer lives on, so there
// the frame texture has to be destroyed by hand.
RenderDevice::~RenderDevice() {
  Devices& devices = Registry();
  std::erase(devices.live, this);
  if (devices.window == this) devices.window = nullptr;
  // Destroying a renderer frees every texture made on it; textures that still point here see the device gone.
  if (target_ != nullptr && !owned_) SDL_DestroyTexture(target_);
  // The renderer goes before the window or surface it draws to, and the video subsystem goes last.
  if (owned_ && renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Tries a hidden 1 x 1 OpenGL window when an accelerated device is asked for, and falls through to
// a software renderer if any step fails. The result is null only when the software renderer cannot
// be made either.
std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(Kind kind) {
  if (kind == Kind::Accelerated) {
    if (StartVideo()) {
      SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                            SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
      SDL_Renderer* renderer =
          window == nullptr ? nullptr
                            : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (renderer != nullptr) return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, window, nullptr, true));
      // The error text is read before the clean-up below, whose SDL calls could replace it. The
      // video reference is given back because the software device does not hold one.
      Debug::LogWarning(std::string("No accelerated renderer off screen, drawing in software: ") + SDL_GetError());
      if (window != nullptr) SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
      Debug::LogWarning(std::string("No video device off screen, drawing in software: ") + SDL_GetError());
    }
  }
  // One pixel is enough, because frames are drawn into a target texture of their own size and not
  // onto this surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface == nullptr ? nullptr : SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    Debug::LogError(std::string("No renderer to draw frames with: ") + SDL_GetError());
    if (surface != nullptr) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, surface, false));
}

RenderDevice::Kind RenderDevice::DefaultOffscreenKind() {
#ifdef ZELVANE_SOFTWARE_OFFSCREEN
  return Kind::Software;
#else
  return Kind::Accelerated;
#endif
}

// The window's device takes precedence over the shared off-screen one, which is made only when
// first needed. If making it fails the pointer stays null, so the next call tries again and the
// caller has to handle null.
RenderDevice* RenderDevice::Current() {
  if (RenderDevice* window = Registry().window) return window;
  auto& shared = SharedOffscreen();
  if (shared == nullptr) shared = CreateOffscreen(DefaultOffscreenKind());
  return shared.get();
}

SDL_BlendMode RenderDevice::BlendOf(const DrawCommand& command) {
  return command.blends() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
}

std::string RenderDevice::name() const {
  SDL_RendererInfo info{};
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "";
  return info.name;
}

// Destroys the handle only while its device is still registered, because a destroyed renderer has
// already freed its textures. The record is reset in both cases, so releasing twice does no harm.
void RenderDevice::Release(Texture2D::Uploaded& uploaded) {
  if (uploaded.handle != nullptr) {
    const auto& live = Registry().live;
    const bool alive = std::any_of(live.begin(), live.end(), [&](RenderDevice* d) { return d->id_ == uploaded.device; });
    if (alive) SDL_DestroyTexture(uploaded.handle);
  }
  uploaded = Texture2D::Uploaded{};
}

// Returns this device's copy of the texture, uploading it when the device or the pixel version
// differs from what the texture recorded. A changed filter alone only updates the scale mode. New
// pixels on the same device go into the existing handle.
SDL_Texture* RenderDevice::TextureOf(const Texture2D& texture) {
  Texture2D::Uploaded& uploaded = texture.uploaded_;
  if (uploaded.device == id_ && uploaded.pixelsVersion == texture.pixelsVersion()) {
    if (uploaded.handle != nullptr && uploaded.filter != texture.filterMode()) {
      SDL_SetTextureScaleMode(uploaded.handle, ToSdl(texture.filterMode()));
      uploaded.filter = texture.filterMode();
    }
    return uploaded.handle;  // null: it could not be made, and that was logged
  }
  // A handle made by another renderer cannot be used here. Releasing it leaves the handle null, so
  // the next step makes a new one.
  if (uploaded.device != id_) Release(uploaded);
  if (uploaded.handle == nullptr) {
    uploaded.handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                        texture.height());
    if (uploaded.handle != nullptr) {
      SDL_SetTextureScaleMode(uploaded.handle, ToSdl(texture.filterMode()));
      uploaded.filter = texture.filterMode();
    } else {
      Debug::LogError("Cannot upload texture " + texture.name() + " (" + std::to_string(texture.width()) + "x" +
                      std::to_string(texture.height()) + "): " + SDL_GetError());
    }
  }
  // Recorded even when creation failed, so the error is logged once per pixel version and not on
  // every draw.
  uploaded.device = id_;
  uploaded.pixelsVersion = texture.pixelsVersion();
  // Rows go up bottom row first, so a texture coordinate's v (up) is SDL's row coordinate as it stands.
  if (uploaded.handle != nullptr) {
    SDL_UpdateTexture(uploaded.handle, nullptr, texture.pixels().data(), texture.width() * 4);
  }
  return uploaded.handle;
}

namespace {

// SDL's software renderer overflows its fixed-point sums on textured triangles of more than about 2^19 pixels and
// then reads outside the texture; a quarter of that is far from it.
constexpr float kLargestSoftwareTriangle = 131072.0f;

// Half the cross product of two edges; the absolute value makes the winding irrelevant. Corners
// (0, 0), (512, 0) and (0, 512) give 131072, exactly the limit, which is not yet split.
float Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   (b.position.y - a.position.y) * (c.position.x - a.position.x)) * 0.5f;
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  // Adds as int so that two bytes cannot overflow, and rounds halves up: 0 and 255 give 128.
  const auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + y + 1) / 2); };
  return SDL_Vertex{SDL_FPoint{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
                    SDL_Color{mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
                              mid(a.color.a, b.color.a)},
                    SDL_FPoint{(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

// Appends the triangle, cut into quarters at its edges' midpoints until each piece is small enough (texture
// coordinates and colours are linear across a triangle, so the pieces draw the same picture).
void AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out) {
  // Written as a negation so that an area that is not a number also ends the recursion. A right
  // triangle with legs of 1024 has an area of 524288 and becomes four pieces of 131072 after one
  // cut.
  if (!(Area(a, b, c) > kLargestSoftwareTriangle)) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
  AppendSplit(a, ab, ca, out);
  AppendSplit(ab, b, bc, out);
  AppendSplit(ca, bc, c, out);
  AppendSplit(ab, bc, ca, out);
}

}  // namespace

// Returns false without touching split_ when no triangle is too large, and the caller then draws
// the indexed original. Otherwise split_ holds all triangles of the command, small ones included,
// as plain vertex triples in their original order, so overlaps still paint the same way.
bool RenderDevice::SplitLargeTriangles(const SDL_Vertex* vertices, const int* indices, int indexCount) {
  bool large = false;
  for (int i = 0; i + 2 < indexCount && !large; i += 3) {
    large = Area(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]) > kLargestSoftwareTriangle;
  }
  if (!large) return false;
  split_.clear();
  for (int i = 0; i + 2 < indexCount; i += 3) {
    AppendSplit(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], split_);
  }
  return true;
}

// Draws the commands in list order on whatever target is bound, so callers bind theirs first.
void RenderDevice::Submit(const DrawList& list) {
  if (renderer_ == nullptr) return;
  const std::vector<SDL_Vertex>& vertices = list.vertices();
  const std::vector<int>& indices = list.indices();
  const std::vector<DrawCommand>& commands = list.commands();
  // Starts as a rectangle no ordinary clip equals, so the first drawn command sets its own. After
  // that SDL is called only when the clip changes.
  SDL_Rect clip{-1, -1, -1, -1};
  for (std::size_t i = list.FirstShownCommand(); i < commands.size(); ++i) {
    const DrawCommand& command = commands[i];
    if (command.indexCount <= 0) continue;
    SDL_Texture* texture = nullptr;
    if (command.texture != nullptr) {
      texture = TextureOf(*command.texture);
      // A texture that could not be made drops the command; a null texture passed on would draw it
      // as plain colour.
      if (texture == nullptr) continue;
      // SDL takes the blend mode from the texture for textured geometry and from the renderer's
      // draw state otherwise, hence the two branches.
      SDL_SetTextureBlendMode(texture, BlendOf(command));
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, BlendOf(command));
    }
    if (!SDL_RectEquals(&clip, &command.clip)) {
      clip = command.clip;
      SDL_RenderSetClipRect(renderer_, &clip);
    }
    // Only the command's own vertices: SDL checks every vertex it is handed.
    const SDL_Vertex* first = vertices.data() + command.firstVertex;
    // Indices count from the command's first vertex, not from the start of the list, because SDL
    // receives the shifted vertex pointer.
    const int* firstIndex = indices.data() + command.firstIndex;
    if (software_ && texture != nullptr && SplitLargeTriangles(first, firstIndex, command.indexCount)) {
      SDL_RenderGeometry(renderer_, texture, split_.data(), static_cast<int>(split_.size()), nullptr, 0);
      continue;
    }
    SDL_RenderGeometry(renderer_, texture, first, command.vertexCount, firstIndex, command.indexCount);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Makes the frame texture current and clears it to transparent black. The texture is kept between
// frames and remade only when the size changes. After a failed creation it stays null, so the next
// call tries again.
bool RenderDevice::BindTarget(int width, int height) {
  if (renderer_ == nullptr || width <= 0 || height <= 0) return false;
  if (target_ == nullptr || targetWidth_ != width || targetHeight_ != height) {
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    targetWidth_ = width;
    targetHeight_ = height;
    if (target_ == nullptr) {
      Debug::LogError("Cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                      " frame to draw in: " + SDL_GetError());
      return false;
    }
  }
  SDL_SetRenderTarget(renderer_, target_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

bool RenderDevice::DrawToTarget(const DrawList& list) {
  // The previous target is read before BindTarget replaces it, and restored after drawing, so a
  // frame can be drawn in the middle of other rendering.
  SDL_Texture* previous = renderer_ == nullptr ? nullptr : SDL_GetRenderTarget(renderer_);
  if (!BindTarget(list.width(), list.height())) return false;
  Submit(list);
  SDL_SetRenderTarget(renderer_, previous);
  return true;
}

bool RenderDevice::DrawToImage(const DrawList& list, FrameImage& image) {
  SDL_Texture* previous = renderer_ == nullptr ? nullptr : SDL_GetRenderTarget(renderer_);
  if (!BindTarget(list.width(), list.height())) return false;
  Submit(list);
  if (image.width() != list.width() || image.height() != list.height()) image.Resize(list.width(), list.height());
  // The read takes from the current target, so it has to come before the old one is restored. The
  // row pitch of width * 4 matches the image's packed rows, which is why the image is resized
  // first.
  const bool read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), list.width() * 4) == 0;
  if (!read) Debug::LogError(std::string("Cannot read the drawn frame back: ") + SDL_GetError());
  SDL_SetRenderTarget(renderer_, previous);
  return read;
}

// Reading back one pixel makes SDL submit its queued commands and wait for their result; the pixel
// itself is thrown away.
void RenderDevice::Finish() {
  if (renderer_ == nullptr) return;
  SDL_Rect one{0, 0, 1, 1};
  std::uint8_t pixel[4];
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

}  // namespace Engine
