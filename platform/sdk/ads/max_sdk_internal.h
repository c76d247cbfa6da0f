// Shared internals of the ad SDK stand-in: callback delivery and the on-screen overlay.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/ads/max_sdk.h"

namespace Sdk::Detail {

enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// Runs fn according to the delivery mode: on the worker thread after delaySeconds, or inline at once.
void Deliver(std::function<void()> fn, double delaySeconds = 0.0);
void SetDeliveryMode(MaxDelivery mode);
MaxDelivery DeliveryMode();
void WaitForIdle();
// Builds the SDK's state and callback registries (defined beside the state); the delivery worker calls it before
// it is built itself, so that at exit the worker is destroyed, and stopped, first.
void EnsureSdkStatics();

// What the overlay draws; read under the SDK's lock through this snapshot.
struct ScreenState {
  bool bannerVisible = false;
  MaxBannerPosition bannerPosition = MaxBannerPosition::BottomCenter;
  bool bannerAdaptive = false;
  std::optional<Format> fullScreen;
  float elapsed = 0.0f;
  float countdown = 5.0f;
};
ScreenState SnapshotScreen();
// Advances the countdown of the ad on screen; false when none is up. Sets whether it may be closed now, whether it
// was watched to its end and the frame it was shown in.
bool AdvanceFullScreen(float seconds, bool& closable, bool& watchedToEnd, int& shownFrame);

// The application's focus and pause around a full-screen ad. An opening is reported at the overlay's next frame
// hook, outside whatever engine notification asked for the ad (a resume that shows an app-open ad, for example),
// so the last report a component hears is the true state; a closing is reported at once, before the hidden
// callback is handed to the delivery, as the resume of a phone comes before the SDK's close callback. A closing
// first reports an opening still waiting.
void AdOpened();
void RaisePendingOpen();
void AdClosed();
void ResetAppState();

// Installs the drawing pass (once) and the per-frame input hook (again at each show, since engine resets drop hooks).
void EnsureOverlay();

}  // namespace Sdk::Detail
