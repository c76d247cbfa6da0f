// Screen facts as atomics: the window writes them, any thread reads them.
#include "platform/device/screen.h"

#include <atomic>

namespace Engine {
namespace {

// Holds the screen size and density in independent atomics that start at, and can be reset to, the
// defaults below. Reads and writes need no lock.
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
constexpr float kDefaultDpi = 160.0f;

std::atomic<int> g_width{kDefaultWidth};
std::atomic<int> g_height{kDefaultHeight};
std::atomic<float> g_dpi{kDefaultDpi};

}  // namespace

int Screen::width() { return g_width.load(); }
int Screen::height() { return g_height.load(); }
float Screen::dpi() { return g_dpi.load(); }

void Screen::SetResolution(int width, int height) {
  // Negative sizes become 0: SetResolution(-5, 720) stores 0 and 720. SetDpi stores its value
  // unchanged.
  g_width.store(width > 0 ? width : 0);
  g_height.store(height > 0 ? height : 0);
}

void Screen::SetDpi(float dpi) { g_dpi.store(dpi); }

void Screen::ResetSettings() {
  g_width.store(kDefaultWidth);
  g_height.store(kDefaultHeight);
  g_dpi.store(kDefaultDpi);
}

}  // namespace Engine
