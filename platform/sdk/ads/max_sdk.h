// Ad-mediation SDK stand-in: an SDK key, initialisation with its "initialised" notification, a banner and four
// full-screen formats (interstitial, rewarded, rewarded interstitial, app open). Loads fill after a short delay;
// a shown full-screen ad is an overlay in the window with a countdown, closed by the player (a rewarded ad
// watched to the end grants its reward). While a full-screen ad is up the application has lost the focus and is
// paused, as on a phone. Callbacks arrive on a worker thread, as on a phone; every call is accepted from any
// thread, also from inside a callback, and no lock is held while a callback runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/system/event.h"

namespace Sdk {

// The record of a loaded or shown ad; any string may be absent.
struct MaxAdInfo {
  std::optional<std::string> AdUnitIdentifier;
  std::optional<std::string> AdFormat;
  std::optional<std::string> NetworkName;
  std::optional<std::string> Placement;
  double Revenue = 0.0;  // US dollars
};

struct MaxErrorInfo {
  int Code = 0;
  std::string Message;
};

struct MaxReward {
  std::string Label;
  int Amount = 0;
};

struct MaxSdkConfiguration {
  bool ConsentDialogApplies = false;  // whether the consent dialog applies to this user
};

enum class MaxBannerPosition { TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight };

using MaxAdEvent = System::Event<const std::string&, const MaxAdInfo&>;
using MaxErrorEvent = System::Event<const std::string&, const MaxErrorInfo&>;
using MaxDisplayErrorEvent = System::Event<const std::string&, const MaxErrorInfo&, const MaxAdInfo&>;
using MaxRewardEvent = System::Event<const std::string&, const MaxReward&, const MaxAdInfo&>;

// The callback registry of the banner format.
struct MaxBannerCallbacks {
  MaxAdEvent OnAdLoadedEvent;
  MaxErrorEvent OnAdLoadFailedEvent;
  MaxAdEvent OnAdClickedEvent;
  MaxAdEvent OnAdRevenuePaidEvent;
  MaxAdEvent OnAdExpandedEvent;
  MaxAdEvent OnAdCollapsedEvent;
};

// The callback registry of a full-screen format (the reward event is raised by the two rewarded formats only).
struct MaxFullScreenCallbacks {
  MaxAdEvent OnAdLoadedEvent;
  MaxErrorEvent OnAdLoadFailedEvent;
  MaxAdEvent OnAdClickedEvent;
  MaxAdEvent OnAdRevenuePaidEvent;
  MaxAdEvent OnAdDisplayedEvent;
  MaxDisplayErrorEvent OnAdDisplayFailedEvent;
  MaxAdEvent OnAdHiddenEvent;
  MaxRewardEvent OnAdReceivedRewardEvent;
};

class MaxSdkCallbacks {
public:
  static System::Event<const MaxSdkConfiguration&>& OnSdkInitializedEvent();
  static MaxBannerCallbacks& Banner();
  static MaxFullScreenCallbacks& Interstitial();
  static MaxFullScreenCallbacks& Rewarded();
  static MaxFullScreenCallbacks& RewardedInterstitial();
  static MaxFullScreenCallbacks& AppOpen();
};

class MaxSdk {
public:
  static void SetSdkKey(const std::string& sdkKey);
  // Starts the SDK; the "initialised" notification follows through the delivery mode. Calls made before it has
  // finished are accepted.
  static void InitializeSdk();
  static bool IsInitialized();
  static void SetIsAgeRestrictedUser(bool restricted);
  // The user service's consent dialog.
  static void ShowConsentDialog();

  static void CreateBanner(const std::string& adUnitId, MaxBannerPosition position);
  static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static void DestroyBanner(const std::string& adUnitId);
  // Height in pixels of an adaptive banner for a screen this many pixels wide.
  // Device pixels per density-independent pixel for a screen this many pixels wide.
  static float PixelsPerDp(float screenWidthPixels);
  static float GetAdaptiveBannerHeight(float screenWidthPixels);

  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId);
  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId);
  static void LoadRewardedInterstitialAd(const std::string& adUnitId);
  static bool IsRewardedInterstitialAdReady(const std::string& adUnitId);
  static void ShowRewardedInterstitialAd(const std::string& adUnitId);
  static void LoadAppOpenAd(const std::string& adUnitId);
  static bool IsAppOpenAdReady(const std::string& adUnitId);
  static void ShowAppOpenAd(const std::string& adUnitId);
};

// ---- Controls for tests and the desktop build ----

enum class MaxDelivery { WorkerThread, Inline };
enum class MaxRewardTiming { BeforeHidden, AfterHidden, Never };

// What happens to the ads of one unit.
struct MaxScriptedOutcome {
  bool fill = true;                 // a load succeeds (else the load-failed callback)
  bool display = true;              // a show displays (else the display-failed callback)
  MaxRewardTiming reward = MaxRewardTiming::BeforeHidden;  // for the rewarded formats, when watched to the end
  double revenue = 0.002;           // paid per impression
  std::string networkName = "AppLovin";
};

class MaxSdkTesting {
public:
  // Back to the defaults: worker-thread delivery, 0.5 s fill delay, every unit fills and displays, rewards before
  // hidden, 5 s countdown, overlays wait for the player, nothing loaded, an empty call log. Waits for pending
  // deliveries first.
  static void Reset();
  static void SetDelivery(MaxDelivery delivery);
  // Real seconds between a load request and its callback on the worker thread (inline delivery has none).
  static void SetFillDelaySeconds(double seconds);
  static void SetDefaultOutcome(const MaxScriptedOutcome& outcome);
  static void SetOutcome(const std::string& adUnitId, const MaxScriptedOutcome& outcome);
  static void SetConsentDialogApplies(bool applies);
  // Seconds a full-screen ad runs before it can be closed (and before a rewarded ad has been watched to the end).
  static void SetCountdownSeconds(float seconds);
  // While on, a displayed full-screen ad closes itself at once as if watched to the end.
  static void SetAutoClose(bool autoClose);

  // Blocks until every scheduled callback has been delivered (worker mode; immediate in inline mode).
  static void WaitForDeliveries();

  // The full-screen ad on screen: its unit, empty when none.
  static std::optional<std::string> ShowingFullScreenAd();
  // Closes the ad on screen as the player would; watchedToEnd decides a rewarded ad's reward.
  static void CloseFullScreenAd(bool watchedToEnd = true);
  static bool IsBannerVisible();
  static std::optional<MaxBannerPosition> BannerPosition();
  static bool ConsentDialogShown();
  static std::string SdkKey();

  // Ordered record of calls, for example "LoadInterstitial inter-1" or "CreateBanner b-1 BottomCenter".
  static std::vector<std::string> CallLog();
  static void ClearCallLog();
};

}  // namespace Sdk
