// Textures: RGBA images the renderers sample. Named textures load from the assets' Sprites folder
// ("skins/skin_01" -> <assets>/Sprites/skins/skin_01.png) and are shared; textures made in code belong to the
// same store. Stored assets live until RenderAssets::Clear(), so handles stay valid across frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

struct SDL_Texture;

namespace Engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture2D : public Object {
public:
  Texture2D(int width, int height);
  ~Texture2D() override;
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  FilterMode filterMode() const noexcept { return filterMode_; }
  void SetFilterMode(FilterMode mode) noexcept { filterMode_ = mode; }

  // (x, y) with y counted from the bottom row; outside the image reads clamp to the edge.
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
  void SetPixel(int x, int y, Color color);
  void SetPixel32(int x, int y, Color32 color);
  // Kept for callers that upload after SetPixel: a changed texture is uploaded again when it is next drawn.
  void Apply() {}

  // Pixels bottom row first, and a number that changes whenever they do (the render device re-uploads then).
  const std::vector<Color32>& pixels() const noexcept { return pixels_; }
  std::uint64_t pixelsVersion() const noexcept { return pixelsVersion_; }
  // Every texel has alpha 255: drawn with an opaque tint it covers what is under it, so it needs no blending.
  bool opaque() const noexcept { return translucentTexels_ == 0; }

  // A texture made in code, kept by the asset store (named for lookups when name is not empty).
  static Texture2D* Create(int width, int height, const std::string& name = "");
  // A named texture from the assets (loaded once); null when no such file or it cannot be read.
  static Texture2D* Find(const std::string& name);
  // Loads a PNG (or any SDL_image format) file; null with a logged error when it fails.
  static std::unique_ptr<Texture2D> LoadFile(const std::string& path);

  // Where named textures are looked up: <assets root>/Sprites by default.
  static std::string SpritesFolder();

private:
  int width_;
  int height_;
  FilterMode filterMode_ = FilterMode::Point;
  std::vector<Color32> pixels_;  // bottom row first
  std::uint64_t pixelsVersion_ = 1;
  std::size_t translucentTexels_ = 0;  // texels with alpha below 255

  // The copy a render device keeps of the pixels; managed by RenderDevice.
  friend class RenderDevice;
  struct Uploaded {
    std::uint64_t device = 0;  // the device it belongs to (0: none)
    std::uint64_t pixelsVersion = 0;
    FilterMode filter = FilterMode::Point;
    SDL_Texture* handle = nullptr;
  };
  mutable Uploaded uploaded_;
};

// The store every named render asset (textures, sprites, materials, meshes) lives in.
class RenderAssets {
public:
  // Drops every stored asset (tests; never while renderers still point at them).
  static void Clear();
  // Overrides the folder named textures and sprites come from (tests use fixtures); "" restores the default.
  static void SetSpritesFolder(const std::string& folder);
};

}  // namespace Engine
