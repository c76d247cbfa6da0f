// SDL2_ttf fonts, cached by face and size.
#include "platform/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "platform/log/debug.h"
#include "platform/render/texture.h"

namespace Engine::UI {
namespace {

// Opens fonts on demand and uses them to measure text and to render it into textures. Both go
// through Open, which clamps the size, starts SDL2_ttf if needed and looks in one shared cache
// keyed by weight and size. The cache owns the font handles, so a pointer from Open must not be
// kept across CloseAll.
struct FontCache {
  std::map<std::pair<bool, int>, TTF_Font*> fonts;
  bool reportedMissing[2] = {false, false};
  ~FontCache() { Close(); }
  void Close() {
    for (auto& [key, font] : fonts) {
      if (font != nullptr) TTF_CloseFont(font);
    }
    fonts.clear();
  }
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

TTF_Font* Open(bool bold, int pixelSize) {
  // Clamped before the key is built, so sizes 0 and -5 share the entry for 1, and 900 shares the
  // one for 512.
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
  FontCache& cache = Cache();
  auto key = std::make_pair(bold, pixelSize);
  auto it = cache.fonts.find(key);
  if (it != cache.fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? Fonts::kBoldPath : Fonts::kRegularPath, pixelSize);
  // One error per weight, however many sizes fail.
  if (font == nullptr && !cache.reportedMissing[bold ? 1 : 0]) {
    cache.reportedMissing[bold ? 1 : 0] = true;
    Debug::LogError(std::string("Cannot open font ") + (bold ? Fonts::kBoldPath : Fonts::kRegularPath) + ": " +
                    TTF_GetError());
  }
  // A failed open is stored as null too, so the file is not tried again until the cache is closed.
  cache.fonts.emplace(key, font);
  return font;
}

}  // namespace

bool Fonts::Available(bool bold) { return Open(bold, 16) != nullptr; }

int Fonts::MeasureWidth(std::string_view text, bool bold, int pixelSize) {
  TTF_Font* font = Open(bold, pixelSize);
  if (font == nullptr || text.empty()) return 0;
  int width = 0, height = 0;
  // A string_view need not end in a null character, which the C call requires.
  const std::string line(text);
  if (TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) return 0;
  return width;
}

int Fonts::LineHeight(bool bold, int pixelSize) {
  TTF_Font* font = Open(bold, pixelSize);
  return font == nullptr ? pixelSize : TTF_FontLineSkip(font);
}

std::unique_ptr<Texture2D> Fonts::Rasterise(std::string_view text, bool bold, int pixelSize) {
  TTF_Font* font = Open(bold, pixelSize);
  if (font == nullptr || text.empty()) return nullptr;
  const std::string line(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return nullptr;
  // RGBA32 fixes the byte order in memory, which puts alpha at offset 3 of each pixel below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return nullptr;
  auto texture = std::make_unique<Texture2D>(rgba->w, rgba->h);
  texture->SetFilterMode(FilterMode::Bilinear);
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row) {
    const Uint8* p = pixels + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      // Flips the rows: SDL stores the top row first, so in a 20-pixel image row 0 goes to y 19.
      texture->SetPixel32(x, rgba->h - 1 - row, Color32(255, 255, 255, p[x * 4 + 3]));
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

void Fonts::CloseAll() { Cache().Close(); }

}  // namespace Engine::UI
