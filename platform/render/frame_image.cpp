/*
 * Keeps an RGBA image in one tightly packed byte array, top row first, while pixel access counts
 * rows from the bottom and tolerates coordinates outside the image.
 */
#include "platform/render/frame_image.h"

#include <algorithm>

namespace Engine {

FrameImage::FrameImage(int width, int height) { Resize(width, height); }

void FrameImage::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  bytes_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
}

// In a 4 x 3 image, (1, 0) is in the last stored row: ((3 - 1 - 0) * 4 + 1) * 4 = 36. The callers
// check the range first.
std::size_t FrameImage::Offset(int x, int y) const {
  return (static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
}

Color32 FrameImage::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  const std::size_t i = Offset(x, y);
  return Color32(bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]);
}

void FrameImage::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = Offset(x, y);
  bytes_[i] = c.r;
  bytes_[i + 1] = c.g;
  bytes_[i + 2] = c.b;
  bytes_[i + 3] = c.a;
}

}  // namespace Engine
