// Screenshots: the current frame drawn at the screen's size and saved as a PNG file. Needs no display (the
// frame is drawn off screen), so it works headless and with SDL's offscreen video driver.
#pragma once

#include <string>

#include "platform/render/render_target.h"

namespace Engine {

class ScreenCapture {
public:
  // Draws the frame at Screen's size times superSize and writes it to path; failures are logged.
  static void CaptureScreenshot(const std::string& path, int superSize = 1);
  // The frame at Screen's size as an RGBA image.
  static RenderTarget CaptureScreenshotAsImage();
  // Writes an image as PNG; false (and an error logged) when the file cannot be written.
  static bool SavePng(const RenderTarget& image, const std::string& path);
};

}  // namespace Engine
