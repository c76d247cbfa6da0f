// The desktop window: an SDL2 window and renderer, SDL events turned into engine input and application
// events, and the main loop with its frame limiter. Works with SDL's offscreen video driver too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace Engine {

struct WindowOptions {
  std::string title = "Zelvane";
  int width = 540;  // a portrait, phone-like shape
  int height = 960;
  bool resizable = true;
};

class Window {
public:
  // Opens the window; throws System::InvalidOperationException when SDL cannot make one.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The open window, or null; the renderer facility draws through it.
  static Window* Current();
  SDL_Window* sdlWindow() const { return window_; }
  // Null only when SDL offers no renderer at all.
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  // The drawable size in pixels (also published as Engine::Screen).
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  // Draws over the frame after the engine's Render phase, just before the frame is shown (overlays).
  using DrawHook = std::function<void(SDL_Renderer*)>;
  using DrawToken = std::uint64_t;
  DrawToken AddDrawHook(DrawHook hook);
  void RemoveDrawHook(DrawToken token);

  // Handles every pending SDL event.
  void PumpEvents();
  // One frame: events, clear, the engine frame (with rendering), draw hooks, present, frame limiter.
  void RunOneFrame();
  // Runs frames until Application::Quit() is asked for, or maxFrames frames when maxFrames > 0. Returns the
  // number of frames run. The caller then runs FrameLoop::Quit().
  int Run(int maxFrames = 0);

  // Handles one SDL event (exposed so scripted events can be fed in).
  void HandleEvent(const SDL_Event& event);

  // Frames per second when the application sets no target frame rate.
  static constexpr int kDefaultFrameRate = 60;

private:
  void UpdatePixelSize();
  void LoseFocus();
  void GainFocus();
  void Pause();
  void Resume();
  void WaitForNextFrame();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  float scaleX_ = 1.0f;  // drawable pixels per window coordinate
  float scaleY_ = 1.0f;
  bool focused_ = true;
  bool paused_ = false;
  std::uint64_t lastCounter_ = 0;
  double nextFrameAt_ = 0.0;
  struct Hook {
    DrawToken token;
    DrawHook hook;
  };
  std::vector<Hook> drawHooks_;
  DrawToken nextToken_ = 1;
};

}  // namespace Engine
