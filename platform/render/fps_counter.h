// The frames-per-second overlay: counts frames over real time and draws "FPS nn" in a corner of the screen
// while the component is active and enabled.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/math/color.h"
#include "platform/render/draw_list.h"

namespace Engine {

enum class ScreenCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

class FPSCounter : public MonoBehaviour {
public:
  // Seconds of real time each shown value averages over.
  float updateInterval = 0.5f;
  ScreenCorner corner = ScreenCorner::TopLeft;
  // Size of one font pixel in screen pixels.
  int scale = 3;
  Color textColor = Color::white();
  Color panelColor{0.0f, 0.0f, 0.0f, 0.6f};

  // The last measured rate (0 before the first interval ends) and the text drawn.
  float fps() const noexcept { return fps_; }
  std::string text() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  float fps_ = 0.0f;
  float elapsed_ = 0.0f;
  int frames_ = 0;
  std::uint64_t pass_ = 0;
};

// A tiny built-in pixel font (digits, capital letters and a few signs, 5 x 7 cells) for overlays.
class PixelFont {
public:
  // Draws text with its bottom-left corner at the pixel position; returns the width drawn.
  static int Draw(DrawList& target, int x, int y, const std::string& text, int scale, Color color);
  static int Width(const std::string& text, int scale);
  static int Height(int scale) { return 7 * scale; }
};

}  // namespace Engine
