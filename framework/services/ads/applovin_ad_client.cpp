// The live client: SDK start-up with consent, the banner, show and readiness per format, and the loaders'
// reactions to the SDK's callbacks.
#include "framework/services/ads/applovin_ad_client.h"

#include "framework/services/ads/ads_util.h"
#include "framework/services/ads/app_tracking.h"
#include "platform/device/screen.h"
#include "platform/log/debug.h"

namespace Zelvane::Monetization {

// Drives the AppLovin MAX SDK for the five ad formats behind the common AdClient operations. Calls
// travel from the Internal... overrides to the SDK under the ad unit id found in the settings.
// Results return through the banner and full-screen loaders, which subscribe to the SDK's callback
// registries and raise the client's events, then its completion or skip. Start-up must come first,
// since it creates the loaders. The two sides share the on-screen mark R::isShowingAd, one reward
// flag for each rewarded format and the cached settings, all of which may be touched from SDK
// threads.
ApplovinAdClient* ApplovinAdClient::Instance() {
  // The client's loaders unsubscribe from the SDK's callback registries when the client is destroyed at exit;
  // statics die in reverse order of construction, so the registries are built first and outlive it.
  static const bool registriesFirst = [] {
    Sdk::MaxSdkCallbacks::OnSdkInitializedEvent();
    Sdk::MaxSdkCallbacks::Banner();
    Sdk::MaxSdkCallbacks::Interstitial();
    Sdk::MaxSdkCallbacks::Rewarded();
    Sdk::MaxSdkCallbacks::RewardedInterstitial();
    Sdk::MaxSdkCallbacks::AppOpen();
    return true;
  }();
  (void)registriesFirst;
  static ApplovinAdClient client;
  return &client;
}

// Returns a copy made while the lock is held, so a caller on an SDK thread keeps consistent values
// even if the main thread refreshes the cache right after. Until the main thread has called this
// once, other threads get a default MaxSettings.
MaxSettings ApplovinAdClient::Settings() {
  std::lock_guard guard(settingsLock_);
  if (Engine::Debug::IsMainThread()) settings_ = AdSettings::MaxSettings();
  return settings_;
}

// Before start-up the base class's height is used, so the SDK is not asked until InternalInit has
// run. Afterwards the result follows the current screen width, so it can differ after a rotation.
float ApplovinAdClient::GetAdaptiveBannerHeight() const {
  if (!IsInitialized()) return AdClient::GetAdaptiveBannerHeight();
  return Sdk::MaxSdk::GetAdaptiveBannerHeight(static_cast<float>(Engine::Screen::width()));
}

void ApplovinAdClient::MarkShowing(ApplovinFullScreenLoader* loader) {
  // exchange sets the mark and reads its old value in one step, so two shows cannot both believe
  // they set it.
  const bool wasShowing = R::isShowingAd.exchange(true);
  // With no ad up, wasShowing is false and the loader records true, so a failed display will clear
  // the mark. With another ad up, wasShowing is true and the loader records false, so a failure
  // here leaves the mark to the ad that owns it.
  if (loader != nullptr) loader->markSetByShow_.store(!wasShowing);
}

void ApplovinAdClient::InternalInit() {
  // When start-up runs on the main thread, this read also fills the cache before any loader is
  // subscribed, so later callbacks on SDK threads find real settings there.
  const MaxSettings settings = Settings();
  const bool enableGDPR = AdSettings::AdCommonSettings().enableGDPR;

  Sdk::MaxSdk::SetSdkKey(settings.sdkKey);
  // The handler is added before InitializeSdk, because a start-up event raised earlier than the
  // subscription would be missed and the consent dialog not offered. AddUnique keeps a repeated
  // initialisation from handling the event twice.
  if (enableGDPR)
    Sdk::MaxSdkCallbacks::OnSdkInitializedEvent().AddUnique(
        System::Delegate<void(const Sdk::MaxSdkConfiguration&)>(this, &ApplovinAdClient::OnSdkInitializedEvent));
  Sdk::MaxSdk::InitializeSdk();
  Sdk::MaxSdk::SetIsAgeRestrictedUser(settings.enableAgeRestrictedUser);

  // Constructing a loader is what subscribes it, so all five exist before the first load requests
  // below and their results reach the client's events. The banner loader also creates the banner
  // itself.
  _banner = std::make_unique<ApplovinBannerLoader>(this);
  _interstitial = std::make_unique<ApplovinInterstitialLoader>(this);
  _rewarded = std::make_unique<ApplovinRewardedLoader>(this);
  _rewardedInterstitial = std::make_unique<ApplovinRewardedInterstitialLoader>(this);
  _appOpen = std::make_unique<ApplovinAppOpenLoader>(this);

  isInitialized.store(true);
  // The banner loader has just created the banner, so the first show must not create it again.
  _isBannerDestroyed.store(false);

  // Only these three formats are requested at start-up; an app-open ad has to be requested
  // separately through LoadAppOpenAd.
  LoadInterstitialAd();
  LoadRewardedAd();
  LoadRewardedInterstitialAd();
}

// Two conditions must hold at start-up: the SDK reports that the consent dialog applies, and
// ShowConsentForm finds the device in the EEA.
void ApplovinAdClient::OnSdkInitializedEvent(const Sdk::MaxSdkConfiguration& configuration) {
  if (configuration.ConsentDialogApplies) ShowConsentForm();
}

// Called directly, this tests the region alone and does not look at the SDK's
// ConsentDialogApplies, which is checked only on the start-up path.
void ApplovinAdClient::ShowConsentForm() {
  if (AdsUtil::IsInEEA()) Sdk::MaxSdk::ShowConsentDialog();
}

// Reached from the banner loader's construction and from the first show after a destroy. The unit
// is read once, so the id, the position and the adaptive choice come from the same settings.
void ApplovinAdClient::CreateBanner() {
  const ApplovinBannerUnit unit = Settings().bannerAdUnit;
  Sdk::MaxSdk::CreateBanner(unit.Id(), unit.ConvertPosition());
  if (unit.useAdaptiveBanner) Sdk::MaxSdk::SetBannerExtraParameter(unit.Id(), "adaptive_banner", "true");
}

void ApplovinAdClient::InternalShowBannerAd() {
  const std::string id = Settings().bannerAdUnit.Id();
  if (id.empty()) return;
  // Create, show, hide and show again all use one banner. After a destroy the flag is true, so the
  // next show creates a new banner and clears the flag, and the show after that goes straight to
  // ShowBanner.
  if (_isBannerDestroyed.load()) {
    CreateBanner();
    _isBannerDestroyed.store(false);
  }
  Sdk::MaxSdk::ShowBanner(id);
}

// Hiding keeps the banner alive and leaves _isBannerDestroyed alone, so the next show reuses it
// instead of creating another.
void ApplovinAdClient::InternalHideBannerAd() {
  const std::string id = Settings().bannerAdUnit.Id();
  if (!id.empty()) Sdk::MaxSdk::HideBanner(id);
}

void ApplovinAdClient::InternalDestroyBannerAd() {
  const std::string id = Settings().bannerAdUnit.Id();
  // Without an id the flag stays as it was, matching InternalShowBannerAd, which also stops on an
  // empty id.
  if (id.empty()) return;
  _isBannerDestroyed.store(true);
  Sdk::MaxSdk::DestroyBanner(id);
}

// An empty id means the format is not configured, and the request is dropped silently: no loaded
// or failed event follows. The other full-screen formats keep the same rule.
void ApplovinAdClient::InternalLoadInterstitialAd() {
  const std::string id = Settings().interstitialAdUnit.Id();
  if (!id.empty()) Sdk::MaxSdk::LoadInterstitial(id);
}
bool ApplovinAdClient::InternalIsInterstitialAdReady() {
  const std::string id = Settings().interstitialAdUnit.Id();
  // The empty test comes first, so the SDK is never asked about an empty id; an unconfigured
  // format simply reports not ready.
  return !id.empty() && Sdk::MaxSdk::IsInterstitialReady(id);
}
void ApplovinAdClient::InternalShowInterstitialAd() {
  const std::string id = Settings().interstitialAdUnit.Id();
  // Must return before MarkShowing. With no SDK show there would be no hidden or failed callback
  // to clear the mark, and it would stay set.
  if (id.empty()) return;
  // Marked before the SDK call because callbacks arrive on other threads. In the opposite order a
  // quick failure or close could be handled first, and the mark set afterwards would outlive the
  // ad.
  MarkShowing(_interstitial.get());
  Sdk::MaxSdk::ShowInterstitial(id);
}

void ApplovinAdClient::InternalLoadRewardedAd() {
  const std::string id = Settings().rewardedAdUnit.Id();
  if (!id.empty()) Sdk::MaxSdk::LoadRewardedAd(id);
}
bool ApplovinAdClient::InternalIsRewardedAdReady() {
  const std::string id = Settings().rewardedAdUnit.Id();
  return !id.empty() && Sdk::MaxSdk::IsRewardedAdReady(id);
}
void ApplovinAdClient::InternalShowRewardedAd() {
  const std::string id = Settings().rewardedAdUnit.Id();
  if (id.empty()) return;
  // Clears the reward of the previous view. Without this, a player who earned a reward once and
  // then closed the next ad early would be reported as completed again, since nothing else in
  // normal play resets the flag.
  _isRewardedCompleted.store(false);
  MarkShowing(_rewarded.get());
  Sdk::MaxSdk::ShowRewardedAd(id);
}

void ApplovinAdClient::InternalLoadRewardedInterstitialAd() {
  const std::string id = Settings().rewardedInterstitialAdUnit.Id();
  if (!id.empty()) Sdk::MaxSdk::LoadRewardedInterstitialAd(id);
}
bool ApplovinAdClient::InternalIsRewardedInterstitialAdReady() {
  const std::string id = Settings().rewardedInterstitialAdUnit.Id();
  return !id.empty() && Sdk::MaxSdk::IsRewardedInterstitialAdReady(id);
}
void ApplovinAdClient::InternalShowRewardedInterstitialAd() {
  const std::string id = Settings().rewardedInterstitialAdUnit.Id();
  if (id.empty()) return;
  // Kept apart from _isRewardedCompleted, so a reward earned in one rewarded format cannot
  // complete a view of the other.
  _isRewardedInterstitialCompleted.store(false);
  MarkShowing(_rewardedInterstitial.get());
  Sdk::MaxSdk::ShowRewardedInterstitialAd(id);
}

void ApplovinAdClient::InternalLoadAppOpenAd() {
  const std::string id = Settings().appOpenAdUnit.Id();
  if (!id.empty()) Sdk::MaxSdk::LoadAppOpenAd(id);
}
bool ApplovinAdClient::InternalIsAppOpenAdReady() {
  const std::string id = Settings().appOpenAdUnit.Id();
  return !id.empty() && Sdk::MaxSdk::IsAppOpenAdReady(id);
}
// Unlike the other shows, this one does not call MarkShowing. The mark is set in OnDisplayed, once
// the ad is really on screen, so a failed app-open display has no mark of its own to clear.
void ApplovinAdClient::InternalShowAppOpenAd() {
  const std::string id = Settings().appOpenAdUnit.Id();
  if (!id.empty()) Sdk::MaxSdk::ShowAppOpenAd(id);
}

// Virtual hook that ends an app-open ad, reached from both the hidden and the failed-display
// callback. The loader argument is not used here; a subclass can use it to learn which loader
// finished.
void ApplovinAdClient::InternalAppOpenAdCompleted(ApplovinFullScreenLoader&) { InvokeAppOpenAdCompleted(); }

// Raises the same events in the same order as the loader's OnHidden, but neither clears the
// on-screen mark nor requests the next ad. OnHidden does not pass through here, so a change to the
// closing sequence has to be made in both places.
void ApplovinAdClient::InvokeInterstitialAdHidden() {
  OnInterstitialAdHidden.Invoke();
  InvokeInterstitialAdCompleted();
}
void ApplovinAdClient::InvokeRewardedAdHidden() {
  OnRewardedAdHidden.Invoke();
  // The flag alone decides the outcome: true after a reward since the last show gives completed,
  // otherwise skipped. Exactly one of the two is raised.
  if (_isRewardedCompleted.load())
    InvokeRewardedAdCompleted();
  else
    InvokeRewardedAdSkipped();
}
void ApplovinAdClient::InvokeRewardedAdReceivedReward(const Sdk::MaxReward& reward) {
  OnRewardedAdReceivedReward.Invoke(reward);
  // Stays true until the next rewarded show clears it, because the hidden callback reads it
  // without resetting it.
  _isRewardedCompleted.store(true);
}
void ApplovinAdClient::InvokeRewardedInterstitialAdHidden() {
  OnRewardedInterstitialAdHidden.Invoke();
  if (_isRewardedInterstitialCompleted.load())
    InvokeRewardedInterstitialAdCompleted();
  else
    InvokeRewardedInterstitialAdSkipped();
}
void ApplovinAdClient::InvokeRewardedInterstitialAdReceivedReward(const Sdk::MaxReward& reward) {
  OnRewardedInterstitialAdReceivedReward.Invoke(reward);
  _isRewardedInterstitialCompleted.store(true);
}

// The client is a static and lives on, so its state is taken apart piece by piece. A newly added
// event or flag must be listed here too, or it will carry over from one test to the next.
void ApplovinAdClient::ResetForTests() {
  ApplovinAdClient* client = Instance();
  Sdk::MaxSdkCallbacks::OnSdkInitializedEvent().Remove(
      System::Delegate<void(const Sdk::MaxSdkConfiguration&)>(client, &ApplovinAdClient::OnSdkInitializedEvent));
  // Destroying the loaders unsubscribes them from the SDK, so later SDK callbacks no longer reach
  // the client while the rest is reset.
  client->_banner.reset();
  client->_interstitial.reset();
  client->_rewarded.reset();
  client->_rewardedInterstitial.reset();
  client->_appOpen.reset();
  client->_isBannerDestroyed.store(false);
  client->_isRewardedCompleted.store(false);
  client->_isRewardedInterstitialCompleted.store(false);
  {
    std::lock_guard guard(client->settingsLock_);
    client->settings_ = MaxSettings{};
  }
  client->ResetClientState();
  for (PlainEvent* event :
       {&client->OnBannerAdLoaded, &client->OnBannerAdFaildToLoad, &client->OnBannerAdClicked,
        &client->OnBannerAdExpanded, &client->OnBannerAdCollapsed, &client->OnInterstitialAdClicked,
        &client->OnInterstitialAdLoaded, &client->OnInterstitialAdFaildToLoad, &client->OnInterstitialAdFaildToDisplay,
        &client->OnInterstitialAdDisplay, &client->OnInterstitialAdHidden, &client->OnRewardedAdClicked,
        &client->OnRewardedAdLoaded, &client->OnRewardedAdFaildToLoad, &client->OnRewardedAdFaildToDisplay,
        &client->OnRewardedAdDisplay, &client->OnRewardedAdHidden, &client->OnRewardedInterstitialAdClicked,
        &client->OnRewardedInterstitialAdLoaded, &client->OnRewardedInterstitialAdFaildToLoad,
        &client->OnRewardedInterstitialAdFaildToDisplay, &client->OnRewardedInterstitialAdDisplay,
        &client->OnRewardedInterstitialAdHidden, &client->OnAppOpenAdClicked, &client->OnAppOpenAdLoaded,
        &client->OnAppOpenAdFaildToLoaded, &client->OnAppOpenAdFaildToDisplay, &client->OnAppOpenAdDisplay,
        &client->OnAppOpenAdHidden})
    event->Clear();
  // A list of its own, because these events carry an impression's details and so have a different
  // type from the plain ones above. The two reward events are a third type and are cleared singly.
  for (AdInfoEvent* event : {&client->OnBannerAdRevenuePaid, &client->OnInterstitialAdRevenuePaid,
                             &client->OnRewardedAdRevenuePaid, &client->OnRewardedInterstitialAdRevenuePaid,
                             &client->OnAppOpenAdPaid})
    event->Clear();
  client->OnRewardedAdReceivedReward.Clear();
  client->OnRewardedInterstitialAdReceivedReward.Clear();
  // The mark lives outside the client, so resetting the client's own state would not touch it.
  R::isShowingAd.store(false);
}

// ---- banner loader ----

using AdHandler = System::Delegate<void(const std::string&, const Sdk::MaxAdInfo&)>;
using ErrorHandler = System::Delegate<void(const std::string&, const Sdk::MaxErrorInfo&)>;
using DisplayErrorHandler =
    System::Delegate<void(const std::string&, const Sdk::MaxErrorInfo&, const Sdk::MaxAdInfo&)>;
using RewardHandler = System::Delegate<void(const std::string&, const Sdk::MaxReward&, const Sdk::MaxAdInfo&)>;

// The client pointer is borrowed: the client owns the loader, so it outlives it. This runs inside
// make_unique, before the client's _banner is assigned, so nothing called from here may rely on
// that pointer.
ApplovinBannerLoader::ApplovinBannerLoader(ApplovinAdClient* client) : _client(client) { Initialized(); }

void ApplovinBannerLoader::Initialized() {
  Sdk::MaxBannerCallbacks& callbacks = Sdk::MaxSdkCallbacks::Banner();
  // All handlers are in place before CreateBanner below, so the result of the banner's first load
  // is not missed. Calling Initialized a second time would subscribe every handler again.
  callbacks.OnAdLoadedEvent.Add(AdHandler(this, &ApplovinBannerLoader::OnLoaded));
  callbacks.OnAdClickedEvent.Add(AdHandler(this, &ApplovinBannerLoader::OnClicked));
  callbacks.OnAdExpandedEvent.Add(AdHandler(this, &ApplovinBannerLoader::OnExpanded));
  callbacks.OnAdLoadFailedEvent.Add(ErrorHandler(this, &ApplovinBannerLoader::OnLoadFailed));
  callbacks.OnAdCollapsedEvent.Add(AdHandler(this, &ApplovinBannerLoader::OnCollapsed));
  callbacks.OnAdRevenuePaidEvent.Add(AdHandler(this, &ApplovinBannerLoader::OnRevenuePaid));
  // The banner is made at once (not shown); its id is passed without the empty test.
  _client->CreateBanner();
}

// Each Remove names the same object and method as its Add. A handler added in Initialized but left
// out here would let the SDK call into a destroyed loader.
ApplovinBannerLoader::~ApplovinBannerLoader() {
  Sdk::MaxBannerCallbacks& callbacks = Sdk::MaxSdkCallbacks::Banner();
  callbacks.OnAdLoadedEvent.Remove(AdHandler(this, &ApplovinBannerLoader::OnLoaded));
  callbacks.OnAdClickedEvent.Remove(AdHandler(this, &ApplovinBannerLoader::OnClicked));
  callbacks.OnAdExpandedEvent.Remove(AdHandler(this, &ApplovinBannerLoader::OnExpanded));
  callbacks.OnAdLoadFailedEvent.Remove(ErrorHandler(this, &ApplovinBannerLoader::OnLoadFailed));
  callbacks.OnAdCollapsedEvent.Remove(AdHandler(this, &ApplovinBannerLoader::OnCollapsed));
  callbacks.OnAdRevenuePaidEvent.Remove(AdHandler(this, &ApplovinBannerLoader::OnRevenuePaid));
}

void ApplovinBannerLoader::OnLoaded(const std::string&, const Sdk::MaxAdInfo&) { _client->OnBannerAdLoaded.Invoke(); }
void ApplovinBannerLoader::OnLoadFailed(const std::string&, const Sdk::MaxErrorInfo&) {
  _client->OnBannerAdFaildToLoad.Invoke();
}
void ApplovinBannerLoader::OnClicked(const std::string&, const Sdk::MaxAdInfo&) { _client->OnBannerAdClicked.Invoke(); }
void ApplovinBannerLoader::OnExpanded(const std::string&, const Sdk::MaxAdInfo&) {
  _client->OnBannerAdExpanded.Invoke();
}
void ApplovinBannerLoader::OnCollapsed(const std::string&, const Sdk::MaxAdInfo&) {
  _client->OnBannerAdCollapsed.Invoke();
}
void ApplovinBannerLoader::OnRevenuePaid(const std::string&, const Sdk::MaxAdInfo& info) {
  _client->OnBannerAdRevenuePaid.Invoke(info);
  // Tracking does not depend on the event having listeners: each paid impression reported here is
  // passed on once.
  AppTracking::TrackingRevenue(info);
}

// ---- full-screen loaders ----

ApplovinFullScreenLoader::ApplovinFullScreenLoader(ApplovinAdClient* client, Kind kind) : _client(client), kind_(kind) {
  // Runs in the body, after kind_ is set, because Callbacks reads kind_ to choose the registry.
  Initialized();
}

// Chosen by kind_ and not by a virtual method, since the base constructor and destructor both need
// it at times when the derived part does not exist.
Sdk::MaxFullScreenCallbacks& ApplovinFullScreenLoader::Callbacks() const {
  switch (kind_) {
    case Kind::Rewarded: return Sdk::MaxSdkCallbacks::Rewarded();
    case Kind::RewardedInterstitial: return Sdk::MaxSdkCallbacks::RewardedInterstitial();
    case Kind::AppOpen: return Sdk::MaxSdkCallbacks::AppOpen();
    case Kind::Interstitial: break;
  }
  return Sdk::MaxSdkCallbacks::Interstitial();
}

void ApplovinFullScreenLoader::Initialized() {
  Sdk::MaxFullScreenCallbacks& c = Callbacks();
  c.OnAdLoadedEvent.Add(AdHandler(this, &ApplovinFullScreenLoader::OnLoaded));
  c.OnAdLoadFailedEvent.Add(ErrorHandler(this, &ApplovinFullScreenLoader::OnLoadFailed));
  c.OnAdClickedEvent.Add(AdHandler(this, &ApplovinFullScreenLoader::OnClicked));
  c.OnAdRevenuePaidEvent.Add(AdHandler(this, &ApplovinFullScreenLoader::OnRevenuePaid));
  c.OnAdDisplayedEvent.Add(AdHandler(this, &ApplovinFullScreenLoader::OnDisplayed));
  c.OnAdDisplayFailedEvent.Add(DisplayErrorHandler(this, &ApplovinFullScreenLoader::OnDisplayFailed));
  c.OnAdHiddenEvent.Add(AdHandler(this, &ApplovinFullScreenLoader::OnHidden));
  // Only the two rewarded formats can earn a reward, so the other kinds do not listen for one.
  if (kind_ == Kind::Rewarded || kind_ == Kind::RewardedInterstitial)
    c.OnAdReceivedRewardEvent.Add(RewardHandler(this, &ApplovinFullScreenLoader::OnReceivedReward));
}

ApplovinFullScreenLoader::~ApplovinFullScreenLoader() {
  Sdk::MaxFullScreenCallbacks& c = Callbacks();
  c.OnAdLoadedEvent.Remove(AdHandler(this, &ApplovinFullScreenLoader::OnLoaded));
  c.OnAdLoadFailedEvent.Remove(ErrorHandler(this, &ApplovinFullScreenLoader::OnLoadFailed));
  c.OnAdClickedEvent.Remove(AdHandler(this, &ApplovinFullScreenLoader::OnClicked));
  c.OnAdRevenuePaidEvent.Remove(AdHandler(this, &ApplovinFullScreenLoader::OnRevenuePaid));
  c.OnAdDisplayedEvent.Remove(AdHandler(this, &ApplovinFullScreenLoader::OnDisplayed));
  c.OnAdDisplayFailedEvent.Remove(DisplayErrorHandler(this, &ApplovinFullScreenLoader::OnDisplayFailed));
  c.OnAdHiddenEvent.Remove(AdHandler(this, &ApplovinFullScreenLoader::OnHidden));
  c.OnAdReceivedRewardEvent.Remove(RewardHandler(this, &ApplovinFullScreenLoader::OnReceivedReward));
}

void ApplovinFullScreenLoader::OnLoaded(const std::string&, const Sdk::MaxAdInfo&) {
  switch (kind_) {
    case Kind::Interstitial: _client->OnInterstitialAdLoaded.Invoke(); break;
    case Kind::Rewarded: _client->OnRewardedAdLoaded.Invoke(); break;
    case Kind::RewardedInterstitial: _client->OnRewardedInterstitialAdLoaded.Invoke(); break;
    case Kind::AppOpen: _client->OnAppOpenAdLoaded.Invoke(); break;
  }
}

// A failed load only raises the event; no retry is started here, so the next request has to come
// from a caller.
void ApplovinFullScreenLoader::OnLoadFailed(const std::string&, const Sdk::MaxErrorInfo&) {
  switch (kind_) {
    case Kind::Interstitial: _client->OnInterstitialAdFaildToLoad.Invoke(); break;
    case Kind::Rewarded: _client->OnRewardedAdFaildToLoad.Invoke(); break;
    case Kind::RewardedInterstitial: _client->OnRewardedInterstitialAdFaildToLoad.Invoke(); break;
    case Kind::AppOpen: _client->OnAppOpenAdFaildToLoaded.Invoke(); break;
  }
}

void ApplovinFullScreenLoader::OnClicked(const std::string&, const Sdk::MaxAdInfo&) {
  switch (kind_) {
    case Kind::Interstitial: _client->OnInterstitialAdClicked.Invoke(); break;
    case Kind::Rewarded: _client->OnRewardedAdClicked.Invoke(); break;
    case Kind::RewardedInterstitial: _client->OnRewardedInterstitialAdClicked.Invoke(); break;
    case Kind::AppOpen: _client->OnAppOpenAdClicked.Invoke(); break;
  }
}

void ApplovinFullScreenLoader::OnRevenuePaid(const std::string&, const Sdk::MaxAdInfo& info) {
  switch (kind_) {
    case Kind::Interstitial: _client->OnInterstitialAdRevenuePaid.Invoke(info); break;
    case Kind::Rewarded: _client->OnRewardedAdRevenuePaid.Invoke(info); break;
    case Kind::RewardedInterstitial: _client->OnRewardedInterstitialAdRevenuePaid.Invoke(info); break;
    case Kind::AppOpen: _client->OnAppOpenAdPaid.Invoke(info); break;
  }
  AppTracking::TrackingRevenue(info);
}

void ApplovinFullScreenLoader::OnDisplayed(const std::string&, const Sdk::MaxAdInfo&) {
  switch (kind_) {
    case Kind::Interstitial: _client->OnInterstitialAdDisplay.Invoke(); break;
    case Kind::Rewarded: _client->OnRewardedAdDisplay.Invoke(); break;
    case Kind::RewardedInterstitial: _client->OnRewardedInterstitialAdDisplay.Invoke(); break;
    case Kind::AppOpen:
      // Set before the event, so a listener already sees the screen as covered. The other formats
      // need nothing here, as their show has set the mark.
      R::isShowingAd.store(true);
      _client->OnAppOpenAdDisplay.Invoke();
      break;
  }
}

// A failed display ends like a closed ad, so that nobody waits for ever for its completion: an interstitial or
// app-open ad counts as completed and a rewarded format as skipped (no reward). The on-screen mark is cleared when
// this show set it, so later app-open ads are not refused; when another ad was already up (the SDK refuses a
// second one) the mark stays for that ad. An app-open show sets no mark (its display does).
void ApplovinFullScreenLoader::OnDisplayFailed(const std::string&, const Sdk::MaxErrorInfo&, const Sdk::MaxAdInfo&) {
  // exchange also uses up the claim, so a second failure callback without a new show cannot clear
  // a mark that by then belongs to another ad.
  if (markSetByShow_.exchange(false)) R::isShowingAd.store(false);
  switch (kind_) {
    case Kind::Interstitial:
      _client->OnInterstitialAdFaildToDisplay.Invoke();
      // The failure event goes first and the ending second, so listeners know of the failure by
      // the time the completion arrives.
      _client->InvokeInterstitialAdCompleted();
      break;
    case Kind::Rewarded:
      _client->OnRewardedAdFaildToDisplay.Invoke();
      _client->InvokeRewardedAdSkipped();
      break;
    case Kind::RewardedInterstitial:
      _client->OnRewardedInterstitialAdFaildToDisplay.Invoke();
      _client->InvokeRewardedInterstitialAdSkipped();
      break;
    case Kind::AppOpen:
      _client->OnAppOpenAdFaildToDisplay.Invoke();
      _client->InternalAppOpenAdCompleted(*this);
      break;
  }
}

void ApplovinFullScreenLoader::OnHidden(const std::string&, const Sdk::MaxAdInfo&) {
  // Cleared before any event, so a listener that reacts to the close already sees the screen as
  // free. The clear is unconditional, whichever show set the mark.
  R::isShowingAd.store(false);
  // Drops this show's claim as well, so a later failure callback cannot clear the mark of an ad
  // opened in the meantime.
  markSetByShow_.store(false);
  // This callback runs on an SDK thread, so the value is normally the one the main thread read
  // last; a changed setting takes effect here only after the main thread has read the settings
  // again.
  const bool reload = _client->Settings().enableRequestAdAfterHidden;
  switch (kind_) {
    case Kind::Interstitial:
      _client->OnInterstitialAdHidden.Invoke();
      _client->InvokeInterstitialAdCompleted();
      // Requested last, after the completion has been relayed, so the events of the finished ad
      // come before the request for its successor.
      if (reload) _client->LoadInterstitialAd();
      break;
    case Kind::Rewarded:
      // Show clears the flag, a reward sets it and this reads it: show, reward, hidden gives
      // completed, while show, hidden gives skipped.
      _client->OnRewardedAdHidden.Invoke();
      // Decided now, from the mark as it stands: a reward arriving later does not change a skip.
      if (_client->_isRewardedCompleted.load())
        _client->InvokeRewardedAdCompleted();
      else
        _client->InvokeRewardedAdSkipped();
      if (reload) _client->LoadRewardedAd();
      break;
    case Kind::RewardedInterstitial:
      _client->OnRewardedInterstitialAdHidden.Invoke();
      if (_client->_isRewardedInterstitialCompleted.load())
        _client->InvokeRewardedInterstitialAdCompleted();
      else
        _client->InvokeRewardedInterstitialAdSkipped();
      if (reload) _client->LoadRewardedInterstitialAd();
      break;
    // The reload setting is not applied to this format; a closed app-open ad is not replaced from
    // here.
    case Kind::AppOpen:
      _client->OnAppOpenAdHidden.Invoke();
      _client->InternalAppOpenAdCompleted(*this);
      break;
  }
}

void ApplovinFullScreenLoader::OnReceivedReward(const std::string&, const Sdk::MaxReward& reward,
                                                const Sdk::MaxAdInfo&) {
  // The reward event is raised before the flag is set, so a listener gets the reward details first
  // and the completed event only when the ad is hidden.
  if (kind_ == Kind::Rewarded) {
    _client->OnRewardedAdReceivedReward.Invoke(reward);
    _client->_isRewardedCompleted.store(true);
  } else if (kind_ == Kind::RewardedInterstitial) {
    _client->OnRewardedInterstitialAdReceivedReward.Invoke(reward);
    _client->_isRewardedInterstitialCompleted.store(true);
  }
}

}  // namespace Zelvane::Monetization
