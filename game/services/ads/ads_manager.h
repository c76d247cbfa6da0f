// AdsManager: the game's layer over the ad facade. It paces interstitials after won and lost levels (level
// threshold, outcome counters and play time, from remotely configured values), turns the facade's completion
// events into one-shot callbacks, requests rewarded ads for the popups, shows and hides the banner and records an
// analytics event per request and show. Main thread only.
#pragma once

#include <functional>

#include "framework/services/ads/ad_types.h"
#include "platform/sdk/ads/max_sdk.h"

class AdsManager {
public:
  AdsManager() = delete;
  using Callback = std::function<void()>;

  // Wins since the last interstitial was shown (the win sequence adds 1 per win).
  static inline int TotalLevelWinLose = 0;
  // Losses since the last interstitial was shown.
  static inline int TotalLevelLose = 0;
  // Seconds of play since the last interstitial was shown (the game flow adds each physics step while playing).
  static inline float TotalTimesPlay = 0.0f;

  // The facade's own initialised flag (the loading scene waits for it).
  static bool IsInitialized();
  // Subscribes to the facade's completion events, then waits (checking once per frame) for the live client and
  // subscribes to its revenue events. Returns at once.
  static void Initialize();
  static bool IsSufficientConditionToShowInter();
  // Shows an interstitial when the pacing allows and one is ready; callBack runs exactly once, at once or when
  // the interstitial is finished.
  static void ShowInterstitial(Callback callBack);
  // Requests a rewarded ad: callBack when the reward is granted, skip when closed without it; neither when no ad
  // is ready. With the developer flag on, the reward is granted at once without an ad.
  static void ShowRewardAds(Callback callBack, Callback skip = nullptr);
  static void ShowBanner();
  static void HideBanner();
  static void Reset();

  static void OnInterstitialAdCompleted(Zelvane::Monetization::EInterstitialAdNetwork network);
  static void OnRewardAdCompleted(Zelvane::Monetization::ERewardedAdNetwork network);
  static void OnRewardedAdSkippedEvent(Zelvane::Monetization::ERewardedAdNetwork network);
  static void OnRevenuePaid(const Sdk::MaxAdInfo& adInfo);

  // Clears counters and pending callbacks (test fixtures).
  static void ResetForTests();

private:
  static inline Callback _callbackInterstitialCompleted;
  static inline Callback _callbackRewardCompleted;
  static inline Callback _callBackRewardSkipped;
};
