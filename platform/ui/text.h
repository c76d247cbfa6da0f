// Text: a label drawing plain UTF-8 text with DejaVu Sans (regular or bold) at a font size in canvas units,
// aligned inside its rectangle, optionally wrapped at word boundaries. Text that comes from outside (player
// names) is shown exactly as written: markup-like sequences are never interpreted.
#pragma once

#include "platform/assets/field_codec.h"
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/ui/graphic.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};
enum class FontStyle { Normal = 0, Bold = 1 };

ZELVANE_ENUM(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight}, {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight})
ZELVANE_ENUM(FontStyle, {"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold})

class Text : public Graphic {
public:
  Text();
  ~Text() override;

  const std::string& text() const noexcept { return text_; }
  // Invalid UTF-8 bytes become U+FFFD.
  void SetText(std::string value);

  float fontSize() const noexcept { return fontSize_; }
  void SetFontSize(float value) noexcept { fontSize_ = value; }
  FontStyle fontStyle() const noexcept { return fontStyle_; }
  void SetFontStyle(FontStyle value) noexcept { fontStyle_ = value; }
  TextAnchor alignment() const noexcept { return alignment_; }
  void SetAlignment(TextAnchor value) noexcept { alignment_ = value; }
  // Wraps lines at the rectangle's width (word boundaries; a word wider than the line is broken).
  bool wrapping() const noexcept { return wrapping_; }
  void SetWrapping(bool value) noexcept { wrapping_ = value; }

  // The colour as 4 bytes: reads color() x 255; writes set color() to byte / 255.
  Color32 faceColor() const;
  void SetFaceColor(Color32 value);

  // Characters (code points) drawn from the start; the rest stays hidden.
  int maxVisibleCharacters() const noexcept { return maxVisibleCharacters_; }
  void SetMaxVisibleCharacters(int value) noexcept { maxVisibleCharacters_ = value; }
  // Extra spacing, in hundredths of the font size (a line spacing of 50 adds half a line).
  float characterSpacing() const noexcept { return characterSpacing_; }
  void SetCharacterSpacing(float value) noexcept { characterSpacing_ = value; }
  float wordSpacing() const noexcept { return wordSpacing_; }
  void SetWordSpacing(float value) noexcept { wordSpacing_ = value; }
  float lineSpacing() const noexcept { return lineSpacing_; }
  void SetLineSpacing(float value) noexcept { lineSpacing_ = value; }
  float paragraphSpacing() const noexcept { return paragraphSpacing_; }
  void SetParagraphSpacing(float value) noexcept { paragraphSpacing_ = value; }

  // The size the text needs unwrapped (canvas units).
  float preferredWidth() const;
  float preferredHeight() const;
  // The lines as laid out for a width in canvas units (no wrapping when width <= 0 or wrapping is off).
  std::vector<std::string> LayoutLines(float width) const;

  void Draw(GraphicDrawContext& context) override;

private:
  struct LineImage {
    std::unique_ptr<Texture2D> texture;
  };
  std::string_view VisibleText() const;
  std::vector<std::string> LayoutLinesAt(int pixelSize, float widthPixels) const;

  std::string text_;
  float fontSize_ = 14.0f;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrapping_ = true;
  int maxVisibleCharacters_ = INT_MAX;
  float characterSpacing_ = 0.0f;
  float wordSpacing_ = 0.0f;
  float lineSpacing_ = 0.0f;
  float paragraphSpacing_ = 0.0f;

  std::string cacheKey_;
  std::vector<std::string> cachedLines_;
  std::vector<LineImage> cachedImages_;
};

}  // namespace Engine::UI
