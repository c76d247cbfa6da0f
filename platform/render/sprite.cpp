// Sprites made in code and named sprites from the assets (with an optional settings file beside the image).
#include "platform/render/sprite.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/log/debug.h"
#include "platform/render/asset_store.h"
#include "platform/render/texture.h"
#include "platform/system/exceptions.h"

namespace Engine {

// Builds sprites by two routes and works out their box in world units. Create checks its arguments
// and throws, while Find looks a name up, reads optional settings and logs a malformed file
// instead of throwing. Both turn a 0..1 pivot into pixels before calling this constructor, which
// stores what it is given unchecked, and both hand the result to the asset store. The texture is
// held as a plain pointer, so it has to outlive the sprite.
Sprite::Sprite(Texture2D* texture, const Rect& rect, Vector2 pivotPixels, float pixelsPerUnit, Vector4 border)
    : texture_(texture), rect_(rect), pivot_(pivotPixels), pixelsPerUnit_(pixelsPerUnit), border_(border) {}

// Opposite sides may meet exactly: left 16 and right 16 fit a width of 32, leaving no middle.
bool Sprite::BorderFits(Vector4 border, float width, float height) noexcept {
  for (const float side : {border.x, border.y, border.z, border.w}) {
    // Each side is checked alone because a sum can hide a negative one: left -4 and right 10 add
    // up to 6.
    if (!std::isfinite(side) || side < 0.0f) return false;
  }
  return border.x + border.z <= width && border.y + border.w <= height;
}

Bounds Sprite::bounds() const {
  // The constructor accepts a scale of 0, so this fallback keeps the divisions below finite.
  const float ppu = pixelsPerUnit_ > 0.0f ? pixelsPerUnit_ : 100.0f;
  // A 200x100 rectangle with pivot (100, 50) at 100 pixels per unit spans (-1, -0.5) to (1, 0.5).
  const Vector3 min{-pivot_.x / ppu, -pivot_.y / ppu, 0.0f};
  const Vector3 max{(rect_.width - pivot_.x) / ppu, (rect_.height - pivot_.y) / ppu, 0.0f};
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
  // Must come first, as the next check reads the texture's size.
  if (texture == nullptr) throw System::ArgumentNullException("texture");
  if (rect.x < 0.0f || rect.y < 0.0f || rect.width <= 0.0f || rect.height <= 0.0f ||
      rect.xMax() > static_cast<float>(texture->width()) || rect.yMax() > static_cast<float>(texture->height())) {
    throw System::ArgumentException("the sprite's rectangle lies outside its texture", "rect");
  }
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(pixelsPerUnit > 0.0f)) throw System::ArgumentException("pixels per unit must be positive", "pixelsPerUnit");
  if (!BorderFits(border, rect.width, rect.height)) {
    throw System::ArgumentException("the border must be non-negative and fit inside the sprite's rectangle", "border");
  }
  auto sprite = std::make_unique<Sprite>(texture, rect, Vector2{pivot.x * rect.width, pivot.y * rect.height},
                                         pixelsPerUnit, border);
  sprite->SetName(texture->name());
  return RenderDetail::Store().Keep(std::move(sprite));
}

Sprite* Sprite::Find(const std::string& name) {
  auto& store = RenderDetail::Store();
  // A remembered null counts as an answer too, so a missing name is not searched for again until
  // the map is emptied.
  if (auto it = store.sprites.find(name); it != store.sprites.end()) return it->second;
  Sprite* found = nullptr;
  if (Texture2D* texture = Texture2D::Find(name)) {
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100.0f;
    Vector4 border;
    const std::filesystem::path settings = std::filesystem::path(Texture2D::SpritesFolder()) / (name + ".json");
    std::ifstream in(settings);
    if (in) {
      try {
        const auto json = nlohmann::json::parse(in);
        // Values take effect one by one, so an error in a later key keeps those already read.
        if (json.contains("pixelsPerUnit")) ppu = json.at("pixelsPerUnit").get<float>();
        if (json.contains("pivot")) pivot = {json.at("pivot").at(0).get<float>(), json.at("pivot").at(1).get<float>()};
        if (json.contains("border")) {
          const auto& sides = json.at("border");
          if (!sides.is_array() || sides.size() != 4) {
            throw std::invalid_argument("border needs [left, bottom, right, top]");
          }
          const Vector4 read{sides.at(0).get<float>(), sides.at(1).get<float>(), sides.at(2).get<float>(),
                             sides.at(3).get<float>()};
          if (!BorderFits(read, static_cast<float>(texture->width()), static_cast<float>(texture->height()))) {
            throw std::invalid_argument("border does not fit the image");
          }
          // Assigned only after the checks, so a rejected border leaves the zero default.
          border = read;
        }
      } catch (const std::exception& error) {
        // The error stops here and the sprite is still made.
        Debug::LogError("Sprite settings " + settings.string() + " are malformed: " + error.what());
      }
    }
    // Create throws for such a scale; a settings file silently gets the default.
    if (!(ppu > 0.0f)) ppu = 100.0f;
    auto sprite = std::make_unique<Sprite>(texture, Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                                         static_cast<float>(texture->height())),
                                           Vector2{pivot.x * texture->width(), pivot.y * texture->height()}, ppu,
                                           border);
    sprite->SetName(name);
    found = store.Keep(std::move(sprite));
  }
  store.sprites[name] = found;
  return found;
}

// Defined here because the header only forward-declares Texture2D.
Texture2D* AssetLoader<Texture2D*>::Load(const std::string& name) { return Texture2D::Find(name); }

std::string AssetLoader<Texture2D*>::NameOf(Texture2D* const& texture) {
  return texture == nullptr ? std::string() : texture->name();
}

}  // namespace Engine
