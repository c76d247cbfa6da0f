// What the ad SDK stand-in puts on screen: the banner as a strip at its position and a full-screen ad as a dark
// overlay with a countdown, which holds the input while it is up and is closed by a tap or the Escape key once it
// may be closed.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>

#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/render/fps_counter.h"
#include "platform/render/render_pipeline.h"
#include "platform/sdk/ads/max_sdk.h"
#include "platform/sdk/ads/max_sdk_internal.h"

namespace Sdk::Detail {
namespace {

const char* Title(Format format) {
  switch (format) {
    case Format::Interstitial: return "INTERSTITIAL AD";
    case Format::Rewarded: return "REWARDED AD";
    case Format::RewardedInterstitial: return "REWARDED INTERSTITIAL AD";
    case Format::AppOpen: return "APP OPEN AD";
    default: return "AD";
  }
}

// The largest scale up to the wanted one at which the text fits the target's width with a margin on each side;
// a narrow window gets smaller letters rather than a line cut at both edges.
int FittedScale(const Engine::DrawList& target, const std::string& text, int wanted) {
  const int room = target.width() - 2 * std::max(4, target.width() / 20);
  const int unit = std::max(1, Engine::PixelFont::Width(text, 1));
  return std::clamp(room / unit, 1, wanted);
}

void DrawCentred(Engine::DrawList& target, int y, const std::string& text, int wanted, Engine::Color color) {
  const int scale = FittedScale(target, text, wanted);
  const int x = (target.width() - Engine::PixelFont::Width(text, scale)) / 2;
  Engine::PixelFont::Draw(target, x, y, text, scale, color);
}

void DrawBanner(Engine::DrawList& target, const ScreenState& screen) {
  const float screenWidth = static_cast<float>(target.width());
  const float perDp = MaxSdk::PixelsPerDp(screenWidth);
  const float width = screen.bannerAdaptive ? screenWidth : std::fmin(screenWidth, 320.0f * perDp);
  const float height = screen.bannerAdaptive ? MaxSdk::GetAdaptiveBannerHeight(screenWidth) : 50.0f * perDp;
  float x = (static_cast<float>(target.width()) - width) / 2.0f;
  float y = 0.0f;  // bottom, y up
  switch (screen.bannerPosition) {
    case MaxBannerPosition::TopCenter: y = static_cast<float>(target.height()) - height; break;
    case MaxBannerPosition::TopLeft: x = 0.0f; y = static_cast<float>(target.height()) - height; break;
    case MaxBannerPosition::TopRight:
      x = static_cast<float>(target.width()) - width;
      y = static_cast<float>(target.height()) - height;
      break;
    case MaxBannerPosition::BottomLeft: x = 0.0f; break;
    case MaxBannerPosition::BottomRight: x = static_cast<float>(target.width()) - width; break;
    case MaxBannerPosition::BottomCenter: break;
  }
  target.FillRect(Engine::Rect(x, y, width, height), Engine::Color(0.15f, 0.15f, 0.2f, 1.0f));
  const std::string label = "AD BANNER";
  const int scale = 3;
  Engine::PixelFont::Draw(target, static_cast<int>(x + (width - static_cast<float>(Engine::PixelFont::Width(label, scale))) / 2.0f),
                          static_cast<int>(y + (height - static_cast<float>(Engine::PixelFont::Height(scale))) / 2.0f),
                          label, scale, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void DrawFullScreen(Engine::DrawList& target, const ScreenState& screen) {
  target.FillRect(Engine::Rect(0.0f, 0.0f, static_cast<float>(target.width()), static_cast<float>(target.height())),
                  Engine::Color(0.02f, 0.02f, 0.05f, 0.92f));
  const Engine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
  const int centre = target.height() / 2;
  DrawCentred(target, centre + 60, Title(*screen.fullScreen), 6, white);
  const int remaining = static_cast<int>(std::ceil(std::fmax(0.0f, screen.countdown - screen.elapsed)));
  const bool rewarded = *screen.fullScreen == Format::Rewarded || *screen.fullScreen == Format::RewardedInterstitial;
  std::string line;
  if (remaining > 0)
    line = (rewarded ? "REWARD IN " : "CLOSE IN ") + std::to_string(remaining);
  else
    line = rewarded ? "REWARD EARNED - TAP TO CLOSE" : "TAP TO CLOSE";
  DrawCentred(target, centre - 40, line, 4, white);
  if (rewarded && remaining > 0) DrawCentred(target, centre - 100, "TAP TO SKIP", 3, white);
}

void DrawPass(Engine::DrawContext& context) {
  const ScreenState screen = SnapshotScreen();
  if (screen.bannerVisible) DrawBanner(context.target(), screen);
  if (screen.fullScreen) DrawFullScreen(context.target(), screen);
}

// Runs right after the frame's input snapshot. While a full-screen ad is up it holds the input: the ad reads the
// press or the Escape key that closes it, then takes the input, so nothing of it reaches the game below in this
// frame, and the press that closed the ad stays the ad's until released.
void InputHook() {
  RaisePendingOpen();
  bool closable = false;
  bool watchedToEnd = false;
  int shownFrame = 0;
  if (!AdvanceFullScreen(Engine::Time::unscaledDeltaTime(), closable, watchedToEnd, shownFrame)) return;
  // A press in the frame the ad was shown in belongs to whatever asked for the ad.
  const bool closing = closable && Engine::Time::frameCount() > shownFrame &&
                       (Engine::Input::GetMouseButtonDown(0) || Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
  Engine::Input::TakeForOverlay();
  if (closing) MaxSdkTesting::CloseFullScreenAd(watchedToEnd);
}

std::mutex overlayLock;
bool passAdded = false;
Engine::FrameLoop::HookToken hook = 0;

}  // namespace

void EnsureOverlay() {
  // Engine hooks and passes are main-thread business; a show from another thread draws from the next main show.
  if (!Engine::Debug::IsMainThread()) return;
  std::lock_guard guard(overlayLock);
  if (!passAdded) {
    // Screen passes survive engine resets, so one is enough for the run; high order draws above the UI.
    Engine::RenderPipeline::AddScreenPass(10000, DrawPass);
    passAdded = true;
  }
  // Engine resets drop frame hooks, so the input hook is added afresh (the old token removed) at each show.
  if (hook != 0) Engine::FrameLoop::RemoveHook(hook);
  hook = Engine::FrameLoop::AddHook(Engine::FramePhase::AfterInput, InputHook);
}

}  // namespace Sdk::Detail
