// Textures and the named-asset store.
#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/assets/asset_paths.h"
#include "platform/log/debug.h"
#include "platform/render/asset_store.h"
#include "platform/render/render_device.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace RenderDetail {
// Creates, loads, edits and shares images whose pixel rows run from the bottom up. A lookup by
// name tries the store's map, then a PNG under the sprites folder, and records the result. The
// store keeps what Create and Find hand out, so their callers hold plain pointers that end with
// RenderAssets::Clear, while LoadFile gives ownership to its caller. Pixel writes go through
// SetPixel32, which keeps the translucent count and the version in step with the pixels.
AssetStore& Store() {
  // Never destroyed: assets may be touched by objects freed during shutdown.
  static auto* store = new AssetStore();
  return *store;
}
}  // namespace RenderDetail

Texture2D::Texture2D(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw System::ArgumentException("a texture needs a positive size", "width");
  // Opaque white, which agrees with translucentTexels_ starting at 0.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(255, 255, 255, 255));
}

Texture2D::~Texture2D() { RenderDevice::Release(uploaded_); }

Color32 Texture2D::GetPixel32(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  // Unlike reads, writes outside the image are dropped and leave the version alone.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Color32& texel = pixels_[static_cast<std::size_t>(y) * width_ + x];
  // Takes the old texel out of the count before adding the new one: alpha 128 over 128 gives -1 +
  // 1, no change.
  if (texel.a != 255) --translucentTexels_;
  if (color.a != 255) ++translucentTexels_;
  texel = color;
  ++pixelsVersion_;
}

void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32(color)); }

Texture2D* Texture2D::Create(int width, int height, const std::string& name) {
  auto& store = RenderDetail::Store();
  auto texture = std::make_unique<Texture2D>(width, height);
  texture->SetName(name);
  Texture2D* raw = store.Keep(std::move(texture));
  // A name used again points to the newer texture; the older one stays in the store.
  if (!name.empty()) store.textures[name] = raw;
  return raw;
}

std::string Texture2D::SpritesFolder() {
  const auto& store = RenderDetail::Store();
  if (!store.spritesFolder.empty()) return store.spritesFolder;
  return (AssetPaths::Root() / "Sprites").string();
}

std::unique_ptr<Texture2D> Texture2D::LoadFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    Debug::LogError("Cannot read image " + path + ": " + IMG_GetError());
    return nullptr;
  }
  // RGBA32 fixes the byte order in memory as R, G, B, A on any platform, which the p[0]..p[3]
  // reads rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    Debug::LogError("Cannot convert image " + path + ": " + SDL_GetError());
    return nullptr;
  }
  auto texture = std::make_unique<Texture2D>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    // Steps by pitch, since a surface row may be padded beyond w * 4 bytes.
    const auto* line = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const std::uint8_t* p = line + x * 4;
      // With a height of 4, file row 0 lands on y = 3 and row 3 on y = 0.
      texture->SetPixel32(x, rgba->h - 1 - row, Color32(p[0], p[1], p[2], p[3]));  // file rows run top down
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

Texture2D* Texture2D::Find(const std::string& name) {
  auto& store = RenderDetail::Store();
  if (auto it = store.textures.find(name); it != store.textures.end()) return it->second;
  Texture2D* found = nullptr;
  if (AssetPaths::IsSafeRelativePath(name)) {
    const std::filesystem::path file = std::filesystem::path(SpritesFolder()) / (name + ".png");
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
      if (auto texture = LoadFile(file.string())) {
        texture->SetName(name);
        found = store.Keep(std::move(texture));
      }
    }
  }
  // A miss is stored as null, so asking again does not touch the disk.
  store.textures[name] = found;
  return found;
}

void RenderAssets::Clear() {
  auto& store = RenderDetail::Store();
  store.textures.clear();
  store.sprites.clear();
  store.materials.clear();
  store.meshes.clear();
  // Goes last, after the maps of plain pointers into it are empty.
  store.owned.clear();
}

void RenderAssets::SetSpritesFolder(const std::string& folder) {
  auto& store = RenderDetail::Store();
  if (store.spritesFolder == folder) return;
  store.spritesFolder = folder;
  // Names looked up in the old folder (found or missing) are looked up again.
  store.textures.clear();
  store.sprites.clear();
}

}  // namespace Engine
