// The ad SDK stand-in's state: units loaded, the banner, the ad on screen, scripted outcomes and the call log.
// State changes happen under one lock; callbacks are handed to the delivery after it is released.
#include "platform/sdk/ads/max_sdk.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/engine/time.h"
#include "platform/sdk/ads/max_sdk_internal.h"

namespace Sdk {
namespace {

using Detail::Format;

// Simulates an ad SDK in memory, with scripted results in place of real ads. A call logs itself
// and changes the shared state under the lock, then hands a callback to the delivery, wrapped so
// that a Reset in between cancels it. Full-screen ads go from Load to Show to CloseFullScreenAd,
// and a shown ad must be loaded again; banners are created first, then shown, hidden or destroyed
// by unit id. The overlay reads the state through SnapshotScreen and moves the ad's clock with
// AdvanceFullScreen. Event handlers run without the lock, so they may call back into the SDK.
struct Showing {
  Format format;
  std::string unit;
  MaxAdInfo info;
  float elapsed = 0.0f;
  int shownFrame = 0;
};

// loaded and visible are independent: a banner may be asked to show before its fill arrives, and a
// hidden one stays loaded. SnapshotScreen reports it only when both are true.
struct BannerState {
  MaxBannerPosition position = MaxBannerPosition::BottomCenter;
  bool adaptive = false;
  bool loaded = false;
  bool visible = false;
};

// The mutex is not recursive, so code holding it must not call a function here that locks it
// again. OutcomeOf and InfoFor rely on the caller's lock.
struct State {
  std::mutex lock;
  unsigned generation = 0;  // bumped by Reset so that callbacks of an earlier test are dropped
  std::string sdkKey;
  bool initialized = false;
  bool ageRestricted = false;
  bool consentApplies = false;
  bool consentShown = false;
  // Seconds between a load request, full-screen or banner, and its answer.
  double fillDelay = 0.5;
  // Seconds an ad must run before it counts as watched to the end.
  float countdown = 5.0f;
  bool autoClose = false;
  MaxScriptedOutcome defaultOutcome;
  // Per-unit scripts; a unit without an entry uses defaultOutcome.
  std::map<std::string, MaxScriptedOutcome> outcomes;
  // A missing key is the third state: never requested, not filled, or already used up by Show.
  std::map<std::pair<Format, std::string>, bool> loaded;   // true: loaded; false: a load is in flight
  std::map<std::string, BannerState> banners;
  // Holds at most one ad across all formats; empty when nothing covers the screen.
  std::optional<Showing> showing;
  std::vector<std::string> log;
};

State& S() {
  static State state;
  return state;
}

// These strings reach handlers as MaxAdInfo::AdFormat.
const char* FormatName(Format format) {
  switch (format) {
    case Format::Banner: return "BANNER";
    case Format::Interstitial: return "INTER";
    case Format::Rewarded: return "REWARDED";
    case Format::RewardedInterstitial: return "REWARDED_INTER";
    case Format::AppOpen: return "APPOPEN";
  }
  return "";
}

const char* PositionName(MaxBannerPosition position) {
  switch (position) {
    case MaxBannerPosition::TopCenter: return "TopCenter";
    case MaxBannerPosition::BottomCenter: return "BottomCenter";
    case MaxBannerPosition::TopLeft: return "TopLeft";
    case MaxBannerPosition::TopRight: return "TopRight";
    case MaxBannerPosition::BottomLeft: return "BottomLeft";
    case MaxBannerPosition::BottomRight: return "BottomRight";
  }
  return "";
}

// The registries are function statics, so the reference stays valid for a callback that runs
// later. Any format without its own case gets the interstitial registry.
MaxFullScreenCallbacks& CallbacksOf(Format format) {
  switch (format) {
    case Format::Rewarded: return MaxSdkCallbacks::Rewarded();
    case Format::RewardedInterstitial: return MaxSdkCallbacks::RewardedInterstitial();
    case Format::AppOpen: return MaxSdkCallbacks::AppOpen();
    default: return MaxSdkCallbacks::Interstitial();
  }
}

// Caller holds the lock.
const MaxScriptedOutcome& OutcomeOf(State& s, const std::string& unit) {
  // The result refers into the state, so read what is needed before releasing the lock.
  auto it = s.outcomes.find(unit);
  return it == s.outcomes.end() ? s.defaultOutcome : it->second;
}

// Needs the caller's lock, because it reads the outcome tables; the result is a copy that can be
// used after the lock is released.
MaxAdInfo InfoFor(State& s, Format format, const std::string& unit) {
  const MaxScriptedOutcome& outcome = OutcomeOf(s, unit);
  MaxAdInfo info;
  info.AdUnitIdentifier = unit;
  info.AdFormat = FormatName(format);
  info.NetworkName = outcome.networkName;
  info.Revenue = outcome.revenue;
  return info;
}

// Runs fn only if no Reset happened since the delivery was scheduled.
std::function<void()> Guarded(unsigned generation, std::function<void()> fn) {
  // The check has its own scope so the lock is free when fn runs, as fn may take it. A callback
  // scheduled at generation 3 is dropped if Reset has moved the state to 4.
  return [generation, fn = std::move(fn)] {
    {
      std::lock_guard guard(S().lock);
      if (S().generation != generation) return;
    }
    fn();
  };
}

// Requests an ad and answers after the fill delay with either the loaded or the load-failed event.
// The format is part of the key, so one unit id can be loaded separately in two formats.
void Load(Format format, const std::string& call, const std::string& unit) {
  State& s = S();
  unsigned generation;
  double delay;
  {
    std::lock_guard guard(s.lock);
    s.log.push_back(call + " " + unit);
    auto key = std::make_pair(format, unit);
    // A repeated request is logged but brings no second event.
    if (s.loaded.count(key)) return;  // loaded already, or a load is in flight
    // Marked before the lock is released, so a second call sees the load in flight.
    s.loaded[key] = false;
    generation = s.generation;
    delay = s.fillDelay;
  }
  Detail::Deliver(Guarded(generation,
                          [format, unit] {
                            State& state = S();
                            bool filled;
                            MaxAdInfo info;
                            {
                              std::lock_guard guard(state.lock);
                              // The script is read when the answer is due, so an outcome set
                              // during the delay still counts.
                              filled = OutcomeOf(state, unit).fill;
                              info = InfoFor(state, format, unit);
                              auto key = std::make_pair(format, unit);
                              // A failed load removes its key, otherwise the in-flight mark would
                              // block every retry.
                              if (filled)
                                state.loaded[key] = true;
                              else
                                state.loaded.erase(key);
                            }
                            // Reached after the lock is released, so a handler can call Load or
                            // Show at once. By then IsReady already gives the new result.
                            MaxFullScreenCallbacks& callbacks = CallbacksOf(format);
                            if (filled)
                              callbacks.OnAdLoadedEvent.Invoke(unit, info);
                            else
                              callbacks.OnAdLoadFailedEvent.Invoke(unit, MaxErrorInfo{204, "No fill"});
                          }),
                  delay);
}

bool IsReady(Format format, const std::string& unit) {
  State& s = S();
  std::lock_guard guard(s.lock);
  auto it = s.loaded.find(std::make_pair(format, unit));
  // An entry holding false is a load in flight and is not ready yet.
  return it != s.loaded.end() && it->second;
}

// Decides the result under the lock, then reports it through one delivery. Failures follow a fixed
// order: another ad on screen, ad not ready, then the scripted display failure.
void Show(Format format, const std::string& call, const std::string& unit) {
  State& s = S();
  std::optional<MaxErrorInfo> failure;
  MaxAdInfo info;
  unsigned generation;
  bool autoClose;
  {
    std::lock_guard guard(s.lock);
    s.log.push_back(call + " " + unit);
    generation = s.generation;
    // Filled before the checks because the display-failed event carries it too.
    info = InfoFor(s, format, unit);
    auto key = std::make_pair(format, unit);
    auto it = s.loaded.find(key);
    // Comes before the ready check and leaves the loaded entry alone, so the refused ad can still
    // be shown later.
    if (s.showing) {
      failure = MaxErrorInfo{-23, "Another full-screen ad is showing"};
    } else if (it == s.loaded.end() || !it->second) {
      failure = MaxErrorInfo{-24, "Ad is not ready"};
    } else {
      // This happens before the display outcome is known, so an ad that fails to display also
      // needs a new load.
      s.loaded.erase(it);  // a shown ad is consumed
      if (!OutcomeOf(s, unit).display) {
        failure = MaxErrorInfo{-5001, "Ad failed to display"};
      } else {
        // The frame number lets AdvanceFullScreen tell its caller when the ad appeared.
        s.showing = Showing{format, unit, info, 0.0f, Engine::Time::frameCount()};
      }
    }
    autoClose = s.autoClose;
  }
  MaxFullScreenCallbacks& callbacks = CallbacksOf(format);
  if (failure) {
    Detail::Deliver(Guarded(generation, [&callbacks, unit, error = *failure, info] {
      callbacks.OnAdDisplayFailedEvent.Invoke(unit, error, info);
    }));
    // Returns before AdOpened, since no ad came on screen.
    return;
  }
  // Both events share one delivery, which keeps displayed ahead of revenue paid.
  Detail::Deliver(Guarded(generation, [&callbacks, unit, info] {
    callbacks.OnAdDisplayedEvent.Invoke(unit, info);
    callbacks.OnAdRevenuePaidEvent.Invoke(unit, info);
  }));
  Detail::AdOpened();
  Detail::EnsureOverlay();
  // Must run outside the locked block, as closing takes the lock itself. The displayed events have
  // been handed over by now, ahead of the hidden one.
  if (autoClose) MaxSdkTesting::CloseFullScreenAd(true);
}

}  // namespace

// ---- callback registries ----

System::Event<const MaxSdkConfiguration&>& MaxSdkCallbacks::OnSdkInitializedEvent() {
  static System::Event<const MaxSdkConfiguration&> event;
  return event;
}
MaxBannerCallbacks& MaxSdkCallbacks::Banner() {
  static MaxBannerCallbacks callbacks;
  return callbacks;
}
MaxFullScreenCallbacks& MaxSdkCallbacks::Interstitial() {
  static MaxFullScreenCallbacks callbacks;
  return callbacks;
}
MaxFullScreenCallbacks& MaxSdkCallbacks::Rewarded() {
  static MaxFullScreenCallbacks callbacks;
  return callbacks;
}
MaxFullScreenCallbacks& MaxSdkCallbacks::RewardedInterstitial() {
  static MaxFullScreenCallbacks callbacks;
  return callbacks;
}
MaxFullScreenCallbacks& MaxSdkCallbacks::AppOpen() {
  static MaxFullScreenCallbacks callbacks;
  return callbacks;
}

// ---- SDK calls ----

void MaxSdk::SetSdkKey(const std::string& sdkKey) {
  std::lock_guard guard(S().lock);
  S().sdkKey = sdkKey;
  S().log.push_back("SetSdkKey");  // the key itself stays out of the log
}

// Only schedules the start: IsInitialized stays false until the delivery runs.
void MaxSdk::InitializeSdk() {
  unsigned generation;
  {
    std::lock_guard guard(S().lock);
    S().log.push_back("InitializeSdk");
    generation = S().generation;
  }
  Detail::Deliver(Guarded(generation, [] {
    MaxSdkConfiguration configuration;
    {
      std::lock_guard guard(S().lock);
      // Set before the event is raised, so a handler that asks IsInitialized gets true.
      S().initialized = true;
      configuration.ConsentDialogApplies = S().consentApplies;
    }
    MaxSdkCallbacks::OnSdkInitializedEvent().Invoke(configuration);
  }));
}

bool MaxSdk::IsInitialized() {
  std::lock_guard guard(S().lock);
  return S().initialized;
}

void MaxSdk::SetIsAgeRestrictedUser(bool restricted) {
  std::lock_guard guard(S().lock);
  S().ageRestricted = restricted;
  S().log.push_back(std::string("SetIsAgeRestrictedUser ") + (restricted ? "true" : "false"));
}

void MaxSdk::ShowConsentDialog() {
  std::lock_guard guard(S().lock);
  // Only records the request for ConsentDialogShown; no event follows.
  S().consentShown = true;
  S().log.push_back("ShowConsentDialog");
}

// Registers a hidden banner and schedules its fill. ShowBanner and SetBannerExtraParameter have an
// effect only on a banner registered here.
void MaxSdk::CreateBanner(const std::string& adUnitId, MaxBannerPosition position) {
  State& s = S();
  unsigned generation;
  double delay;
  {
    std::lock_guard guard(s.lock);
    s.log.push_back("CreateBanner " + adUnitId + " " + PositionName(position));
    BannerState& banner = s.banners[adUnitId];
    // Creating a unit again starts it over: hidden, not loaded and not adaptive.
    banner = BannerState{position, false, false, false};
    generation = s.generation;
    delay = s.fillDelay;
  }
  Detail::Deliver(Guarded(generation,
                          [adUnitId] {
                            bool filled = false;
                            bool paid = false;
                            MaxAdInfo info;
                            {
                              std::lock_guard guard(S().lock);
                              auto it = S().banners.find(adUnitId);
                              // Returning here raises neither the loaded nor the failed event.
                              if (it == S().banners.end()) return;  // destroyed before it loaded
                              // A banner without a unit id never fills.
                              filled = !adUnitId.empty() && OutcomeOf(S(), adUnitId).fill;
                              it->second.loaded = filled;
                              // Shown before it had loaded: the impression is made now that it appears.
                              paid = filled && it->second.visible;
                              info = InfoFor(S(), Format::Banner, adUnitId);
                            }
                            if (filled) {
                              MaxSdkCallbacks::Banner().OnAdLoadedEvent.Invoke(adUnitId, info);
                              if (paid) MaxSdkCallbacks::Banner().OnAdRevenuePaidEvent.Invoke(adUnitId, info);
                            } else {
                              MaxSdkCallbacks::Banner().OnAdLoadFailedEvent.Invoke(adUnitId,
                                                                                   MaxErrorInfo{204, "No fill"});
                            }
                          }),
                  delay);
}

void MaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  std::lock_guard guard(S().lock);
  S().log.push_back("SetBannerExtraParameter " + adUnitId + " " + key + " " + value);
  if (key == "adaptive_banner") {
    auto it = S().banners.find(adUnitId);
    // Any value other than exactly "true" turns it off. An unknown unit is only logged, so this
    // call has to follow CreateBanner.
    if (it != S().banners.end()) it->second.adaptive = value == "true";
  }
}

// Makes a created banner visible and reports revenue if it is already loaded. If it is not, the
// delivery made by CreateBanner reports the revenue once the fill arrives.
void MaxSdk::ShowBanner(const std::string& adUnitId) {
  bool paid = false;
  MaxAdInfo info;
  unsigned generation;
  {
    std::lock_guard guard(S().lock);
    S().log.push_back("ShowBanner " + adUnitId);
    auto it = S().banners.find(adUnitId);
    if (it == S().banners.end()) return;
    // One impression (and one revenue record) each time a loaded banner comes on screen.
    paid = it->second.loaded && !it->second.visible;
    it->second.visible = true;
    info = InfoFor(S(), Format::Banner, adUnitId);
    generation = S().generation;
  }
  Detail::EnsureOverlay();
  if (paid)
    Detail::Deliver(Guarded(generation, [adUnitId, info] {
      MaxSdkCallbacks::Banner().OnAdRevenuePaidEvent.Invoke(adUnitId, info);
    }));
}

void MaxSdk::HideBanner(const std::string& adUnitId) {
  std::lock_guard guard(S().lock);
  S().log.push_back("HideBanner " + adUnitId);
  auto it = S().banners.find(adUnitId);
  // loaded is kept, so the next ShowBanner needs no new fill and counts as a new impression.
  if (it != S().banners.end()) it->second.visible = false;
}

void MaxSdk::DestroyBanner(const std::string& adUnitId) {
  std::lock_guard guard(S().lock);
  S().log.push_back("DestroyBanner " + adUnitId);
  // With the entry gone, a fill still pending finds nothing and ends quietly.
  S().banners.erase(adUnitId);
}

// For example, 1080 pixels give 1080 / 411, about 2.63 pixels per dp.
float MaxSdk::PixelsPerDp(float screenWidthPixels) {
  // A phone screen is about 411 dp wide, whatever its pixel count.
  return screenWidthPixels / 411.0f;
}

float MaxSdk::GetAdaptiveBannerHeight(float screenWidthPixels) {
  // A 320 x 50 banner scaled to the width, kept within the usual 50..90 dp range.
  const float perDp = PixelsPerDp(screenWidthPixels);
  // At 1080 pixels the scaled height is 168.75, between the limits of about 131 and 236. Height
  // and limits all grow with the width, so the result is about 64 dp at any positive width.
  return std::clamp(screenWidthPixels * 50.0f / 320.0f, 50.0f * perDp, 90.0f * perDp);
}

void MaxSdk::LoadInterstitial(const std::string& id) { Load(Format::Interstitial, "LoadInterstitial", id); }
bool MaxSdk::IsInterstitialReady(const std::string& id) { return IsReady(Format::Interstitial, id); }
void MaxSdk::ShowInterstitial(const std::string& id) { Show(Format::Interstitial, "ShowInterstitial", id); }
void MaxSdk::LoadRewardedAd(const std::string& id) { Load(Format::Rewarded, "LoadRewardedAd", id); }
bool MaxSdk::IsRewardedAdReady(const std::string& id) { return IsReady(Format::Rewarded, id); }
void MaxSdk::ShowRewardedAd(const std::string& id) { Show(Format::Rewarded, "ShowRewardedAd", id); }
void MaxSdk::LoadRewardedInterstitialAd(const std::string& id) {
  Load(Format::RewardedInterstitial, "LoadRewardedInterstitialAd", id);
}
bool MaxSdk::IsRewardedInterstitialAdReady(const std::string& id) { return IsReady(Format::RewardedInterstitial, id); }
void MaxSdk::ShowRewardedInterstitialAd(const std::string& id) {
  Show(Format::RewardedInterstitial, "ShowRewardedInterstitialAd", id);
}
void MaxSdk::LoadAppOpenAd(const std::string& id) { Load(Format::AppOpen, "LoadAppOpenAd", id); }
bool MaxSdk::IsAppOpenAdReady(const std::string& id) { return IsReady(Format::AppOpen, id); }
void MaxSdk::ShowAppOpenAd(const std::string& id) { Show(Format::AppOpen, "ShowAppOpenAd", id); }

// ---- test controls ----

void MaxSdkTesting::Reset() {
  // Comes before the lock is taken: pending callbacks need that lock to finish, so waiting while
  // holding it could hang.
  Detail::WaitForIdle();
  State& s = S();
  std::lock_guard guard(s.lock);
  // Cancels any guarded callback that was scheduled under the old number.
  ++s.generation;
  s.sdkKey.clear();
  s.initialized = false;
  s.ageRestricted = false;
  s.consentApplies = false;
  s.consentShown = false;
  s.fillDelay = 0.5;
  s.countdown = 5.0f;
  s.autoClose = false;
  s.defaultOutcome = MaxScriptedOutcome{};
  s.outcomes.clear();
  s.loaded.clear();
  s.banners.clear();
  s.showing.reset();
  s.log.clear();
  Detail::ResetAppState();
  Detail::SetDeliveryMode(MaxDelivery::WorkerThread);
}

void MaxSdkTesting::SetDelivery(MaxDelivery delivery) { Detail::SetDeliveryMode(delivery); }
void MaxSdkTesting::SetFillDelaySeconds(double seconds) {
  std::lock_guard guard(S().lock);
  // Negative delays become 0. A load already requested keeps the delay it was scheduled with.
  S().fillDelay = std::max(0.0, seconds);
}
void MaxSdkTesting::SetDefaultOutcome(const MaxScriptedOutcome& outcome) {
  std::lock_guard guard(S().lock);
  S().defaultOutcome = outcome;
}
void MaxSdkTesting::SetOutcome(const std::string& adUnitId, const MaxScriptedOutcome& outcome) {
  std::lock_guard guard(S().lock);
  S().outcomes[adUnitId] = outcome;
}
void MaxSdkTesting::SetConsentDialogApplies(bool applies) {
  std::lock_guard guard(S().lock);
  S().consentApplies = applies;
}
void MaxSdkTesting::SetCountdownSeconds(float seconds) {
  std::lock_guard guard(S().lock);
  // At 0 an ad counts as watched to the end on its first advance.
  S().countdown = std::max(0.0f, seconds);
}
void MaxSdkTesting::SetAutoClose(bool autoClose) {
  std::lock_guard guard(S().lock);
  // Show reads this when it is called, so an ad already on screen is not affected.
  S().autoClose = autoClose;
}
void MaxSdkTesting::WaitForDeliveries() { Detail::WaitForIdle(); }

std::optional<std::string> MaxSdkTesting::ShowingFullScreenAd() {
  std::lock_guard guard(S().lock);
  if (!S().showing) return std::nullopt;
  return S().showing->unit;
}

// Takes the ad off the screen and reports it hidden, with a reward if one is due. Does nothing
// when no ad is showing, so a second close raises no second event.
void MaxSdkTesting::CloseFullScreenAd(bool watchedToEnd) {
  State& s = S();
  Showing closed;
  MaxRewardTiming timing;
  unsigned generation;
  {
    std::lock_guard guard(s.lock);
    if (!s.showing) return;
    closed = *s.showing;
    // Cleared before the hidden event goes out, so a handler can show the next ad from there.
    s.showing.reset();
    timing = OutcomeOf(s, closed.unit).reward;
    generation = s.generation;
  }
  const bool rewardedFormat = closed.format == Format::Rewarded || closed.format == Format::RewardedInterstitial;
  // A reward needs both a rewarded format and a full watch; otherwise the scripted timing is
  // overridden.
  if (!rewardedFormat || !watchedToEnd) timing = MaxRewardTiming::Never;
  Detail::AdClosed();
  MaxFullScreenCallbacks& callbacks = CallbacksOf(closed.format);
  Detail::Deliver(Guarded(generation, [&callbacks, closed, timing] {
    const MaxReward reward{"coins", 1};
    // The script picks which side of the hidden event the reward falls on, so tests can cover both
    // orders. With Never, only the hidden event is raised.
    if (timing == MaxRewardTiming::BeforeHidden)
      callbacks.OnAdReceivedRewardEvent.Invoke(closed.unit, reward, closed.info);
    callbacks.OnAdHiddenEvent.Invoke(closed.unit, closed.info);
    if (timing == MaxRewardTiming::AfterHidden)
      callbacks.OnAdReceivedRewardEvent.Invoke(closed.unit, reward, closed.info);
  }));
}

// Tells whether a show was requested, so it is true even for a banner still waiting for its fill.
bool MaxSdkTesting::IsBannerVisible() {
  std::lock_guard guard(S().lock);
  for (const auto& [unit, banner] : S().banners)
    if (banner.visible) return true;
  return false;
}

std::optional<MaxBannerPosition> MaxSdkTesting::BannerPosition() {
  std::lock_guard guard(S().lock);
  if (S().banners.empty()) return std::nullopt;
  // The map is sorted by unit id, so with several banners this is the lowest id, visible or not.
  return S().banners.begin()->second.position;
}

bool MaxSdkTesting::ConsentDialogShown() {
  std::lock_guard guard(S().lock);
  return S().consentShown;
}

std::string MaxSdkTesting::SdkKey() {
  std::lock_guard guard(S().lock);
  return S().sdkKey;
}

std::vector<std::string> MaxSdkTesting::CallLog() {
  std::lock_guard guard(S().lock);
  return S().log;
}

void MaxSdkTesting::ClearCallLog() {
  std::lock_guard guard(S().lock);
  S().log.clear();
}

// ---- overlay state ----

namespace Detail {

// Constructs the function statics up front. Statics finished later are destroyed earlier, so they
// can still use these in their destructors.
void EnsureSdkStatics() {
  S();
  MaxSdkCallbacks::OnSdkInitializedEvent();
  MaxSdkCallbacks::Banner();
  MaxSdkCallbacks::Interstitial();
  MaxSdkCallbacks::Rewarded();
  MaxSdkCallbacks::RewardedInterstitial();
  MaxSdkCallbacks::AppOpen();
}

// Copies what the overlay needs under one lock, so the banner and full-screen parts belong to the
// same moment.
ScreenState SnapshotScreen() {
  std::lock_guard guard(S().lock);
  ScreenState screen;
  for (const auto& [unit, banner] : S().banners) {
    if (banner.visible && banner.loaded) {
      screen.bannerVisible = true;
      screen.bannerPosition = banner.position;
      screen.bannerAdaptive = banner.adaptive;
      // One banner is reported at most: the first by unit id that is visible and loaded.
      break;
    }
  }
  if (S().showing) {
    screen.fullScreen = S().showing->format;
    screen.elapsed = S().showing->elapsed;
  }
  screen.countdown = S().countdown;
  return screen;
}

// Adds time to the ad on screen and reports whether it may be closed; closing is left to the
// caller. Returns false, with the outputs reset, when no ad is showing.
bool AdvanceFullScreen(float seconds, bool& closable, bool& watchedToEnd, int& shownFrame) {
  std::lock_guard guard(S().lock);
  closable = false;
  watchedToEnd = false;
  shownFrame = 0;
  if (!S().showing) return false;
  Showing& showing = *S().showing;
  showing.elapsed += seconds;
  // With a countdown of 5, an ad at 4.9 that advances by 0.2 reaches 5.1 and counts as watched.
  watchedToEnd = showing.elapsed >= S().countdown;
  // A rewarded ad may be skipped at any time (without its reward); the others only after the countdown.
  const bool rewarded = showing.format == Format::Rewarded || showing.format == Format::RewardedInterstitial;
  closable = rewarded || watchedToEnd;
  shownFrame = showing.shownFrame;
  return true;
}

}  // namespace Detail
}  // namespace Sdk
