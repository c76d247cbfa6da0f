// The screen the game draws on: size in pixels and density. The window sets it; headless it is a setting.
#pragma once

namespace Engine {

class Screen {
public:
  static int width();   // default 1080, like the headless driver's virtual screen
  static int height();  // default 1920
  static float dpi();   // default 160
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void ResetSettings();
};

}  // namespace Engine
