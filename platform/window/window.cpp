// The SDL window, its event translation and the main loop.
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/device/application.h"
#include "platform/device/gui_utility.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"
#include "platform/window/key_map.h"

namespace Engine {
namespace {

// Opens an SDL window, feeds its events to the engine and drives the frames. The constructor also
// hooks SDL into the engine's screen size, clipboard and realtime clock, and switches rendering
// on. A turn of the loop drains the events first, so the engine frame sees input that has just
// arrived, then clears, runs the engine frame, calls the draw hooks, presents and sleeps until the
// next frame is due. Focus and pause are held as two flags, so repeated SDL events reach the
// engine as single changes. The pointer below records the open window, and a second one is refused
// while it is set.
Window* g_current = nullptr;

// The counter's starting point is arbitrary, so only differences between two readings mean
// anything.
double SecondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

int PointerButton(std::uint8_t sdlButton) {
  // SDL counts left, middle, right as 1, 2, 3, while the engine gets left 0, right 1, middle 2.
  // Side buttons fall into the default and act as button 0.
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return 0;
  }
}

// SDL falls back to a driver that draws nowhere when it finds no display; that is only wanted when asked for.
bool FellBackToNoDisplay() {
  const char* picked = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (picked == nullptr || (asked != nullptr && *asked != '\0')) return false;
  const std::string driver = picked;
  return driver == "offscreen" || driver == "dummy";
}

}  // namespace

Window::Window(const WindowOptions& options) {
  if (g_current != nullptr) throw System::InvalidOperationException("A window is open already.");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw System::InvalidOperationException(std::string("Cannot start the video system: ") + SDL_GetError());
  }
  if (FellBackToNoDisplay()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw System::InvalidOperationException(
        "No display was found (DISPLAY and WAYLAND_DISPLAY are not set), so no window can open. Start the game "
        "under a display, or run it without a window with --headless.");
  }
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options.width), std::max(1, options.height), flags);
  if (window_ == nullptr) {
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw System::InvalidOperationException("Cannot open the window: " + error);
  }
  // A GPU where there is one, SDL's GL renderers over Mesa where there is none, the software renderer only when
  // neither starts. No vertical sync: the frame limiter paces the frames at the game's own rate.
  bool accelerated = true;
#ifdef ZELVANE_SOFTWARE_OFFSCREEN
  // Sanitizer builds: the GL drivers' own allocations would read as leaks, so a display-less window draws in
  // software.
  const char* driver = SDL_GetCurrentVideoDriver();
  accelerated = driver == nullptr || std::string(driver) != "offscreen";
#endif
  if (accelerated) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) {
    // The software renderer draws into the window's own surface, not one that SDL would put on the GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (renderer_ == nullptr) Debug::LogWarning(std::string("No renderer for the window: ") + SDL_GetError());

  g_current = this;
  UpdatePixelSize();
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) Screen::SetDpi(dpi);

  GUIUtility::SetClipboardBackend(
      [] {
        char* text = SDL_GetClipboardText();
        std::string result = text != nullptr ? text : "";
        SDL_free(text);
        return result;
      },
      [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });

  const double start = SecondsNow();
  Time::SetRealtimeClock([start] { return SecondsNow() - start; });
  FrameLoop::SetRenderEnabled(true);
  lastCounter_ = SDL_GetPerformanceCounter();
  nextFrameAt_ = SecondsNow();
}

Window::~Window() {
  FrameLoop::SetRenderEnabled(false);
  // The clipboard callbacks call SDL, so they are taken out before the video system stops.
  GUIUtility::SetClipboardBackend({}, {});
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  g_current = nullptr;
}

Window* Window::Current() { return g_current; }

// Tokens count upwards and are not reused, so an old token cannot remove a later hook. Hooks draw
// in the order they were added, the last one on top.
Window::DrawToken Window::AddDrawHook(DrawHook hook) {
  DrawToken token = nextToken_++;
  drawHooks_.push_back(Hook{token, std::move(hook)});
  return token;
}

void Window::RemoveDrawHook(DrawToken token) {
  std::erase_if(drawHooks_, [token](const Hook& h) { return h.token == token; });
}

void Window::UpdatePixelSize() {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  int pixelsW = windowW, pixelsH = windowH;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
  pixelWidth_ = pixelsW;
  pixelHeight_ = pixelsH;
  // A 540-wide window with 1080 pixels of output gives a scale of 2. A width of zero gives 1
  // instead of a division by zero.
  scaleX_ = windowW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(windowW) : 1.0f;
  scaleY_ = windowH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(windowH) : 1.0f;
  Screen::SetResolution(pixelWidth_, pixelHeight_);
}

// Background order: focus false, then pause true; coming back: pause false, then focus true.
void Window::LoseFocus() {
  if (!focused_) return;
  focused_ = false;
  FrameLoop::SendFocus(false);
}
// Losing focus comes first even when SDL sent no focus event. If focus has already gone, only the
// pause is sent.
void Window::Pause() {
  LoseFocus();
  if (paused_) return;
  paused_ = true;
  FrameLoop::SendPause(true);
}
// Focus is not given back here: a restored window stays unfocused until SDL reports the focus
// gain.
void Window::Resume() {
  if (!paused_) return;
  paused_ = false;
  FrameLoop::SendPause(false);
}
// When the focus event arrives before the restore event, the pause is ended here and the later
// restore finds nothing to do.
void Window::GainFocus() {
  Resume();
  if (focused_) return;
  focused_ = true;
  FrameLoop::SendFocus(true);
}

void Window::HandleEvent(const SDL_Event& event) {
  // Window coordinates (y down, from the top) to screen pixels (y up, from the bottom).
  auto toScreen = [this](int x, int y) {
    // With a pixel height of 1920 and a scale of 2, a click at (100, 50) becomes (200, 1820).
    return std::pair<float, float>{static_cast<float>(x) * scaleX_,
                                   static_cast<float>(pixelHeight_) - static_cast<float>(y) * scaleY_};
  };
  switch (event.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: LoseFocus(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: GainFocus(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: Pause(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: Resume(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdatePixelSize(); break;
        case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN: {
      auto [x, y] = toScreen(event.button.x, event.button.y);
      Input::QueueEvent(InputEvent::PointerDown(x, y, PointerButton(event.button.button)));
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      auto [x, y] = toScreen(event.button.x, event.button.y);
      Input::QueueEvent(InputEvent::PointerUp(x, y, PointerButton(event.button.button)));
      break;
    }
    case SDL_MOUSEMOTION: {
      auto [x, y] = toScreen(event.motion.x, event.motion.y);
      Input::QueueEvent(InputEvent::PointerMove(x, y));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat != 0) break;  // held keys stay held; repeats are not new presses
      KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) break;
      Input::QueueEvent(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
      break;
    }
    default:
      // Touch input arrives as the mouse events SDL makes from it, so finger events are not read twice.
      break;
  }
}

void Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void Window::RunOneFrame() {
  PumpEvents();
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // The ticks are subtracted as integers before the conversion, which keeps small differences
  // exact. The delta includes the limiter's sleep at the end of the previous frame.
  const double delta = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;

  if (renderer_ != nullptr) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  FrameLoop::RunFrame(delta);
  // A copy: a hook may add or remove hooks while it draws.
  const std::vector<Hook> hooks = drawHooks_;
  // A hook removed during this pass is still called once more, and an added one starts next frame.
  // Without a renderer the hooks receive null.
  for (const Hook& h : hooks) FrameLoop::Guard([&] { h.hook(renderer_); });
  if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
  WaitForNextFrame();
}

void Window::WaitForNextFrame() {
  const int target = Application::targetFrameRate();
  const double period = 1.0 / static_cast<double>(target > 0 ? target : kDefaultFrameRate);
  double now = SecondsNow();
  nextFrameAt_ += period;
  // After a long frame the limiter starts again from now instead of rushing frames to catch up, so a game that
  // cannot reach the target runs at the rate it can.
  if (nextFrameAt_ < now - period) nextFrameAt_ = now;
  // Sleeps, never spins: whole milliseconds with SDL_Delay, measured against the high-resolution counter, then
  // the last fraction of a millisecond in one short sleep.
  while (nextFrameAt_ - now >= 0.001) {
    SDL_Delay(static_cast<Uint32>((nextFrameAt_ - now) * 1000.0));
    now = SecondsNow();
  }
  if (nextFrameAt_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
}

int Window::Run(int maxFrames) {
  int frames = 0;
  // Quit is looked at between frames, so the frame that receives the quit event still finishes and
  // is counted.
  while (!Application::quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    RunOneFrame();
    ++frames;
  }
  return frames;
}

}  // namespace Engine
