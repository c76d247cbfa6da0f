/*
 * Decides when an interstitial may follow a level and carries the facade's ad events back to game
 * callbacks. An interstitial request passes a pacing check and then a readiness check; the
 * caller's callback is stored for the completion event if an ad is shown, and otherwise run at
 * once. Counters and pending callbacks are static, so there is one pending slot per kind and a new
 * request that shows an ad overwrites it. Initialize must run before the first ad, because the
 * stored callbacks are run from the events it subscribes to.
 */
#include "game/services/ads/ads_manager.h"

#include "framework/services/ads/advertising.h"
#include "framework/services/ads/applovin_ad_client.h"
#include "game/data/data.h"
#include "game/services/analytics/firebase_manager.h"
#include "platform/async/async_tasks.h"

using Zelvane::Monetization::Advertising;

namespace {

// Losses since the last interstitial needed before one may follow a lost level (more than this many).
constexpr int kLossesBeforeInterstitial = 2;

bool ApplovinClientReady() {
  // Before the facade is initialised it has no client (and logs its own error for the request).
  Zelvane::Monetization::ApplovinAdClient* client = Advertising::ApplovinAdClient();
  return client != nullptr && client->IsInitialized();
}

// The revenue events belong to the client object, which may not exist yet when Initialize runs, so
// these subscriptions wait for it.
Engine::Task<void> WaitForClient() {
  co_await Engine::Async::WaitUntil(ApplovinClientReady);
  Zelvane::Monetization::ApplovinAdClient* client = Advertising::ApplovinAdClient();
  client->OnRewardedAdRevenuePaid.AddUnique(&AdsManager::OnRevenuePaid);
  client->OnBannerAdRevenuePaid.AddUnique(&AdsManager::OnRevenuePaid);
  client->OnInterstitialAdRevenuePaid.AddUnique(&AdsManager::OnRevenuePaid);
}

}  // namespace

bool AdsManager::IsInitialized() { return Advertising::IsInitialized(); }

void AdsManager::Initialize() {
  // Once each, even if the loading scene opens again.
  Advertising::InterstitialAdCompletedEvent.AddUnique(&AdsManager::OnInterstitialAdCompleted);
  Advertising::RewardedAdCompletedEvent.AddUnique(&AdsManager::OnRewardAdCompleted);
  Advertising::RewardedAdSkippedEvent.AddUnique(&AdsManager::OnRewardedAdSkippedEvent);
  WaitForClient().Forget();
}

// The level test comes before the split into won and lost: with a threshold of 5, levels 1 to 5
// show nothing and level 6 is the first that can.
bool AdsManager::IsSufficientConditionToShowInter() {
  if (Data::IsTesting()) return false;
  if (Data::CurrentLevel() <= Data::LevelTurnOnInterstitial()) return false;
  // A win needs both enough counted wins and enough seconds of play; reaching one of them is not
  // enough.
  if (Data::IsWin())
    return TotalLevelWinLose >= Data::CounterNumbBetweenTwoInterstitial() &&
           TotalTimesPlay >= static_cast<float>(Data::TimeWinBetweenTwoInterstitial());
  // Play time is not consulted after a loss; with the limit of 2, the third loss is the first that
  // qualifies.
  return TotalLevelLose > kLossesBeforeInterstitial;
}

void AdsManager::ShowInterstitial(Callback callBack) {
  if (IsSufficientConditionToShowInter()) {
    // Counted once pacing allows, before readiness is known, so a request without a matching show
    // means that no ad was ready.
    FirebaseManager::OnRequestInterstitial();
    if (Advertising::IsInterstitialAdReady()) {
      FirebaseManager::OnShowInterstitial();
      // Stored before the show call, so a completion raised during that call already finds it.
      _callbackInterstitialCompleted = std::move(callBack);
      Advertising::ShowInterstitialAd();
      // The pacing restarts at the show, not at completion. When no ad was ready the counters
      // stay, so the next level end can try again.
      TotalTimesPlay = 0.0f;
      TotalLevelWinLose = 0;
      TotalLevelLose = 0;
      return;
    }
  }
  if (callBack) callBack();
}

void AdsManager::OnInterstitialAdCompleted(Zelvane::Monetization::EInterstitialAdNetwork) {
  // Taken out of the slot before it runs, so a callback that shows another interstitial can store
  // its own without having it cleared here.
  Callback callback = std::move(_callbackInterstitialCompleted);
  _callbackInterstitialCompleted = nullptr;
  if (callback) callback();
}

void AdsManager::ShowRewardAds(Callback callBack, Callback skip) {
  if (Data::IsTesting()) {
    _callbackRewardCompleted = std::move(callBack);
    if (_callbackRewardCompleted) _callbackRewardCompleted();
    return;
  }
  FirebaseManager::OnRequestReward();
  if (Advertising::IsRewardedAdReady()) {
    FirebaseManager::OnShowReward();
    _callbackRewardCompleted = std::move(callBack);
    _callBackRewardSkipped = std::move(skip);
    Advertising::ShowRewardedAd();
  }
}

void AdsManager::OnRewardAdCompleted(Zelvane::Monetization::ERewardedAdNetwork) {
  Callback callback = std::move(_callbackRewardCompleted);
  _callbackRewardCompleted = nullptr;
  if (callback) callback();
}

void AdsManager::OnRewardedAdSkippedEvent(Zelvane::Monetization::ERewardedAdNetwork) {
  // Kept after it runs: a later skip of the same request runs it again.
  if (_callBackRewardSkipped) {
    // Runs a copy, because the callback may request another ad and replace the stored function
    // while it is still executing.
    Callback callback = _callBackRewardSkipped;
    callback();
  }
}

void AdsManager::OnRevenuePaid(const Sdk::MaxAdInfo&) {}

void AdsManager::ShowBanner() {
  FirebaseManager::OnShowBanner();
  Advertising::ShowBannerAd();
}

void AdsManager::HideBanner() { Advertising::HideBannerAd(); }

void AdsManager::Reset() {
  TotalTimesPlay = 0.0f;
  TotalLevelWinLose = 0;
  TotalLevelLose = 0;
}

void AdsManager::ResetForTests() {
  Reset();
  _callbackInterstitialCompleted = nullptr;
  _callbackRewardCompleted = nullptr;
  _callBackRewardSkipped = nullptr;
}
