// The UI's fonts over SDL2_ttf: DejaVu Sans regular and bold, opened once per pixel size. Text is measured and
// rasterised as plain UTF-8 (no markup is ever interpreted).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

class Fonts {
public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Whether the font can be opened (false logs one error).
  static bool Available(bool bold);
  // Width in pixels of a line of text; 0 when the font is missing.
  static int MeasureWidth(std::string_view text, bool bold, int pixelSize);
  // The line height in pixels (the font's recommended spacing).
  static int LineHeight(bool bold, int pixelSize);
  // A white image of the line with coverage in alpha, or null for empty text or a missing font.
  static std::unique_ptr<Texture2D> Rasterise(std::string_view text, bool bold, int pixelSize);
  // Closes every open font (tests).
  static void CloseAll();
};

}  // namespace Engine::UI
