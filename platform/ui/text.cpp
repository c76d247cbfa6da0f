// Label layout (paragraphs, word wrapping, alignment) and drawing through the font cache.
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "platform/system/text.h"
#include "platform/ui/font.h"

namespace Engine::UI {
namespace {

// Byte length of the UTF-8 sequence starting with this byte (1 for anything malformed).
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // The high bits give the length: 0xC3 is 110 followed by data bits, so 2 bytes.
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

std::vector<std::string> SplitCodePoints(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    // A sequence cut off at the end is shortened to the bytes that remain.
    const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Rounds to whole pixels, at least 1: 14 units at scale 1.5 give 21. A scale of zero or less
// counts as 1.
int PixelSizeFor(float fontSize, float scale) {
  const float size = fontSize * (scale > 0.0f ? scale : 1.0f);
  return std::max(1, static_cast<int>(std::lround(size)));
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

void Text::SetText(std::string value) { text_ = System::SanitizeUtf8(value); }

Color32 Text::faceColor() const { return Color32(color()); }
void Text::SetFaceColor(Color32 value) { SetColor(Color(value)); }

// The first maxVisibleCharacters_ code points are a prefix of the text, so they are shown in place, never copied.
std::string_view Text::VisibleText() const {
  if (maxVisibleCharacters_ == INT_MAX) return text_;
  std::size_t end = 0;
  for (int shown = 0; end < text_.size() && shown < maxVisibleCharacters_; ++shown) {
    end += std::min(SequenceLength(static_cast<unsigned char>(text_[end])), text_.size() - end);
  }
  return std::string_view(text_).substr(0, end);
}

// Fills lines greedily, paragraph by paragraph, measuring in pixels at the given size. With equal
// glyph widths and room for five characters, "ab cdefghi jk" becomes "ab", "cdefg" and "hi jk":
// the rest of a broken word stays in line, so the next word can join it.
std::vector<std::string> Text::LayoutLinesAt(int pixelSize, float widthPixels) const {
  const bool bold = fontStyle_ == FontStyle::Bold;
  const bool wrap = wrapping_ && widthPixels > 0.0f;
  std::vector<std::string> lines;
  for (const std::string& paragraph : System::Split(VisibleText(), '\n')) {
    if (!wrap || Fonts::MeasureWidth(paragraph, bold, pixelSize) <= widthPixels) {
      lines.push_back(paragraph);
      continue;
    }
    std::string line;
    for (const std::string& word : System::Split(paragraph, ' ')) {
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (Fonts::MeasureWidth(candidate, bold, pixelSize) <= widthPixels) {
        line = candidate;
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // A word wider than the line is broken between code points.
      for (const std::string& point : SplitCodePoints(word)) {
        // The empty check puts at least one code point on a line, however narrow the width, and
        // avoids blank lines.
        if (!line.empty() && Fonts::MeasureWidth(line + point, bold, pixelSize) > widthPixels) {
          lines.push_back(line);
          line.clear();
        }
        line += point;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Text::LayoutLines(float width) const {
  return LayoutLinesAt(PixelSizeFor(fontSize_, 1.0f), width);
}

float Text::preferredWidth() const {
  const bool bold = fontStyle_ == FontStyle::Bold;
  const int pixelSize = PixelSizeFor(fontSize_, 1.0f);
  int widest = 0;
  for (const std::string& line : System::Split(VisibleText(), '\n')) {
    widest = std::max(widest, Fonts::MeasureWidth(line, bold, pixelSize));
  }
  return static_cast<float>(widest);
}

float Text::preferredHeight() const {
  const RectTransform* rect = rectTransform();
  // Wraps at the current rectangle width, so the height changes with it; without a rectangle, 0
  // turns wrapping off.
  const float width = rect != nullptr ? rect->rect().width : 0.0f;
  const auto lines = LayoutLines(width);
  const float lineHeight = static_cast<float>(Fonts::LineHeight(fontStyle_ == FontStyle::Bold, PixelSizeFor(fontSize_, 1.0f)));
  // Three lines of 16 at line spacing 50 give 3 * 16 * 1.5 = 72.
  return static_cast<float>(lines.size()) * lineHeight * (1.0f + lineSpacing_ / 100.0f);
}

void Text::Draw(GraphicDrawContext& context) {
  const RectTransform* rect = rectTransform();
  if (rect == nullptr || text_.empty()) return;
  const Color color = DrawColor(context);
  if (color.a <= 0.0f) return;
  Rect box = rect->WorldRect();
  box.x += context.offset.x;
  box.y += context.offset.y;
  const float scale = std::fabs(rect->lossyScale().y);
  const int pixelSize = PixelSizeFor(fontSize_, scale);
  const bool bold = fontStyle_ == FontStyle::Bold;
  if (!Fonts::Available(bold)) return;

  // The lines and their images are made again only when this key changes; it is built in a buffer kept between
  // frames, so a steady label allocates nothing.
  static auto* key = new std::string();
  key->clear();
  key->append(VisibleText());
  char numbers[48];
  const int written = std::snprintf(numbers, sizeof numbers, "\x1f%d%c%ld%c", pixelSize, bold ? 'b' : 'r',
                                    std::lround(box.width), wrapping_ ? 'w' : 'n');
  key->append(numbers, static_cast<std::size_t>(std::max(0, written)));
  if (*key != cacheKey_) {
    cacheKey_ = *key;
    cachedLines_ = LayoutLinesAt(pixelSize, box.width);
    cachedImages_.clear();
    for (const std::string& line : cachedLines_) cachedImages_.push_back(LineImage{Fonts::Rasterise(line, bold, pixelSize)});
  }

  const float lineHeight = static_cast<float>(Fonts::LineHeight(bold, pixelSize)) * (1.0f + lineSpacing_ / 100.0f);
  const float total = lineHeight * static_cast<float>(cachedLines_.size());
  const int column = static_cast<int>(alignment_) % 3;
  const int row = static_cast<int>(alignment_) / 3;
  float top = box.yMax();
  if (row == 1) top = box.y + (box.height + total) * 0.5f;
  if (row == 2) top = box.y + total;

  if (context.clipped) context.target.SetClip(context.clip);
  for (std::size_t i = 0; i < cachedImages_.size(); ++i) {
    const Texture2D* image = cachedImages_[i].texture.get();
    if (image == nullptr) continue;
    const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    float x = box.x;
    if (column == 1) x = box.x + (box.width - w) * 0.5f;
    if (column == 2) x = box.xMax() - w;
    const float y = top - lineHeight * static_cast<float>(i + 1) + (lineHeight - h) * 0.5f;
    context.target.DrawTexture(Rect(std::round(x), std::round(y), w, h), *image, Rect(0, 0, w, h), color);
  }
  if (context.clipped) context.target.ResetClip();
}

}  // namespace Engine::UI
