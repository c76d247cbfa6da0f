// Screenshots read back from the render device and written as PNG through SDL_image.
#include "platform/render/screen_capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/device/screen.h"
#include "platform/log/debug.h"
#include "platform/render/render_pipeline.h"

namespace Engine {

FrameImage ScreenCapture::CaptureScreenshotAsImage() {
  return RenderPipeline::RenderToTarget(std::max(1, Screen::width()), std::max(1, Screen::height()));
}

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
  superSize = std::clamp(superSize, 1, 8);
  const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  // A larger image keeps each camera's view; only the pixel count grows.
  const FrameImage image = RenderPipeline::RenderToTarget(w * superSize, h * superSize);
  SavePng(image, path);
}

bool ScreenCapture::SavePng(const FrameImage& image, const std::string& path) {
  if (image.width() <= 0 || image.height() <= 0) {
    Debug::LogError("Cannot save an empty image to " + path);
    return false;
  }
  // SDL only reads the pixels; the cast is for its C signature.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.bytes().data()), image.width(), image.height(), 32, image.width() * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Debug::LogError("Cannot save screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    Debug::LogError("Cannot save screenshot " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace Engine
