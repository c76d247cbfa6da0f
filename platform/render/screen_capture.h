// Screenshots: the current frame drawn at the screen's size by the current render device (the window's, else
// an off-screen one), read back and saved as a PNG file. Works headless and with SDL's offscreen video driver.
#pragma once

#include <string>

#include "platform/render/frame_image.h"

namespace Engine {

class ScreenCapture {
public:
  // Draws the frame at Screen's size times superSize and writes it to path; failures are logged.
  static void CaptureScreenshot(const std::string& path, int superSize = 1);
  // The frame at Screen's size as an RGBA image.
  static FrameImage CaptureScreenshotAsImage();
  // Writes an image as PNG; false (and an error logged) when the file cannot be written.
  static bool SavePng(const FrameImage& image, const std::string& path);
};

}  // namespace Engine
