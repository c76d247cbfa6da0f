// A drawn frame read back from the render device: RGBA pixels for screenshots and tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/color.h"

namespace Engine {

class FrameImage {
public:
  FrameImage() = default;
  FrameImage(int width, int height);

  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  void Resize(int width, int height);

  // Pixel at (x, y), y counted from the bottom row; outside the image reads transparent black.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  // Rows top to bottom, 4 bytes per pixel in R, G, B, A order (what PNG files and SDL's RGBA32 expect).
  const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }
  std::uint8_t* data() noexcept { return bytes_.data(); }

private:
  // The byte offset of pixel (x, y): rows are stored top first.
  std::size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace Engine
