// AdClient: the guard chain in front of every network operation.
#include "framework/services/ads/ad_client.h"

#include "framework/foundation/runtime/runtime_helper.h"
#include "platform/log/debug.h"

namespace Zelvane::Monetization {
namespace {

void Info(const std::string& text) { Engine::Debug::Log(text); }

}  // namespace

// One of three branches runs. The actual start-up belongs to the derived client's InternalInit,
// and this method does not set isInitialized itself. Until that flag is true, CheckInitialize
// turns away the banner, load and show calls below.
void AdClient::Initialize() {
  if (!IsSdkAvaiable()) {
    Info(NoSdkMessage());
  } else if (!IsInitialized()) {
    InternalInit();
  } else {
    Info(NameOfNetwork() + " client is already initialized. Ignoreing this call.");
  }
}

// logMessage changes only the log, not the answer. Load and show calls pass true, while the
// Is...Ready queries pass false: the auto-load loop polls them, and a message on each pass would
// fill the log.
bool AdClient::CheckInitialize(bool logMessage) {
  if (Network() == EAdNetwork::None) return false;
  if (!IsInitialized() && logMessage) Info("Please initialize the " + NameOfNetwork() + " client first.");
  return IsInitialized();
}

void AdClient::ShowBannerAd() {
  if (!IsSdkAvaiable()) {
    Info(NoSdkMessage());
    return;
  }
  if (CheckInitialize(true)) InternalShowBannerAd();
}

void AdClient::HideBannerAd() {
  if (CheckInitialize(true)) InternalHideBannerAd();
}

void AdClient::DestroyBannerAd() {
  if (CheckInitialize(true)) InternalDestroyBannerAd();
}

// Builds the load and ready methods of one format by pasting its name, so the hooks must follow
// the same pattern: RewardedAd yields LoadRewardedAd and IsRewardedAdReady, which call
// InternalIsRewardedAdReady and InternalLoadRewardedAd. The hooks are reached only after
// CheckInitialize has passed. An ad that is already loaded is kept, so repeated load calls cost no
// new request.
#define ZELVANE_AD_FORMAT_OPERATIONS(Format)                               \
  void AdClient::Load##Format() {                                                           \
    if (!IsSdkAvaiable()) {                                                                 \
      Info(NoSdkMessage());                                                                 \
      return;                                                                               \
    }                                                                                       \
    if (!CheckInitialize(true)) return;                                                     \
    if (InternalIs##Format##Ready()) return;                                                \
    InternalLoad##Format();                                                                 \
  }                                                                                         \
  bool AdClient::Is##Format##Ready() { return CheckInitialize(false) && InternalIs##Format##Ready(); }

ZELVANE_AD_FORMAT_OPERATIONS(InterstitialAd)
ZELVANE_AD_FORMAT_OPERATIONS(RewardedAd)
ZELVANE_AD_FORMAT_OPERATIONS(RewardedInterstitialAd)
ZELVANE_AD_FORMAT_OPERATIONS(AppOpenAd)
#undef ZELVANE_AD_FORMAT_OPERATIONS

void AdClient::ShowInterstitialAd() {
  if (!IsSdkAvaiable()) {
    Info(NoSdkMessage());
    return;
  }
  // Readiness is asked again at the moment of showing. An ad that is not loaded is only logged; no
  // load starts from here.
  if (!CheckInitialize(true)) return;
  if (InternalIsInterstitialAdReady())
    InternalShowInterstitialAd();
  else
    Info("Cannot show " + NameOfNetwork() + " interstitial ad. Ad is not loaded.");
}

void AdClient::ShowRewardedAd() {
  if (!IsSdkAvaiable()) {
    Info(NoSdkMessage());
    return;
  }
  if (!CheckInitialize(true)) return;
  if (InternalIsRewardedAdReady())
    InternalShowRewardedAd();
  else
    Info("Cannot show " + NameOfNetwork() + " rewarded ad : ad is not loaded.");
}

void AdClient::ShowRewardedInterstitialAd() {
  if (!IsSdkAvaiable()) {
    Info(NoSdkMessage());
    return;
  }
  if (!CheckInitialize(true)) return;
  if (InternalIsRewardedInterstitialAdReady())
    InternalShowRewardedInterstitialAd();
  else
    Info("Cannot show " + NameOfNetwork() + " rewarded interstitial ad : ad is not loaded.");
}

void AdClient::ShowAppOpenAd() {
  if (!IsSdkAvaiable()) {
    Info(NoSdkMessage());
    return;
  }
  // The facade calls this on each resume, which can come while another ad is still up. In that
  // case the call ends without a log line and the loaded ad stays for a later resume.
  if (!CheckInitialize(true)) return;
  if (InternalIsAppOpenAdReady()) {
    // Never on top of another full-screen ad.
    if (!R::isShowingAd.load()) InternalShowAppOpenAd();
  } else {
    Info("Cannot show " + NameOfNetwork() + " app open ad : ad is not loaded.");
  }
}

// Takes a pointer to member, not the event itself, so the handlers are looked up when the action
// runs. A handler added after the ad finished but before the main thread gets to the action is
// still called, and one cleared in between is not.
void AdClient::QueueRaise(AdClientEvent IAdClient::*event) {
  // The client lives for the process, so the queued action may hold it.
  RuntimeHelper::RunOnMainThread([this, event] {
    AdClientEvent& handlers = this->*event;
    if (handlers.HasHandlers()) handlers.Invoke(this);
  });
}

void AdClient::InvokeInterstitialAdCompleted() { QueueRaise(&IAdClient::OnInterstitialAdCompleted); }
void AdClient::InvokeRewardedAdSkipped() { QueueRaise(&IAdClient::OnRewardedAdSkipped); }
void AdClient::InvokeRewardedAdCompleted() { QueueRaise(&IAdClient::OnRewardedAdCompleted); }
void AdClient::InvokeRewardedInterstitialAdSkipped() { QueueRaise(&IAdClient::OnRewardedInterstitialAdSkipped); }
void AdClient::InvokeRewardedInterstitialAdCompleted() {
  QueueRaise(&IAdClient::OnRewardedInterstitialAdCompleted);
}
void AdClient::InvokeAppOpenAdCompleted() { QueueRaise(&IAdClient::OnAppOpenAdCompleted); }

// With the flag down, the next Initialize runs InternalInit again. The facade's own handlers go
// too, and it attaches them again only when its cached client pointer is null, so a full reset
// also needs Advertising::ResetForTests.
void AdClient::ResetClientState() {
  isInitialized.store(false);
  OnInterstitialAdCompleted.Clear();
  OnRewardedAdSkipped.Clear();
  OnRewardedAdCompleted.Clear();
  OnRewardedInterstitialAdSkipped.Clear();
  OnRewardedInterstitialAdCompleted.Clear();
  OnAppOpenAdCompleted.Clear();
}

}  // namespace Zelvane::Monetization
