// Opening the window where there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/system/exceptions.h"
#include "platform/window/window.h"

namespace {

// Sets or clears an environment variable for the scope and puts the old value back.
class EnvScope {
public:
  EnvScope(const char* name, const char* value) : name_(name) {
    // The value is copied before the change below, since setenv or unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvScope() {
    // An empty old_ means the variable was unset, which differs from set to "", so it is removed
    // again.
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive the scope, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WindowTest, NoDisplayIsRefusedWithAWayToRunHeadless) {
  EnvScope display("DISPLAY", nullptr);
  EnvScope wayland("WAYLAND_DISPLAY", nullptr);
  // A driver inherited from the caller's environment, such as "offscreen", could open a window
  // without any display and reach FAIL.
  EnvScope driver("SDL_VIDEODRIVER", nullptr);
  try {
    Engine::Window window(Engine::WindowOptions{"no display", 100, 100, false});
    FAIL() << "a window opened without a display";
  } catch (const System::InvalidOperationException& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("No display was found"), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
  }
}

TEST(WindowTest, TheOffscreenDriverAskedForStillOpensAWindow) {
  EnvScope driver("SDL_VIDEODRIVER", "offscreen");
  EXPECT_NO_THROW({ Engine::Window window(Engine::WindowOptions{"offscreen", 100, 100, false}); });
}

}  // namespace
