// The ad facade: client selection and set-up, relays, the loading loop on two clocks, app-open on resume.
#include "framework/services/ads/advertising.h"

#include <algorithm>
#include <cctype>

#include "framework/foundation/storage/storage.h"
#include "framework/services/ads/ad_settings.h"
#include "framework/services/ads/applovin_ad_client.h"
#include "framework/services/ads/empty_clients.h"
#include "platform/async/coroutines.h"
#include "platform/device/application.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace Zelvane::Monetization {
namespace {

// Everything the static facade remembers between calls. It lives outside the component, so it
// outlasts the component that runs the loop, and the static methods work before a component
// exists.
struct FacadeState {
  Engine::Ref<Advertising> instance;
  // The three client pointers stay null until their accessor first sets the client up. A non-null
  // pointer therefore means that the handlers are attached and must not be attached again.
  Monetization::AdmobAdClient* admobAdClient = nullptr;
  Monetization::ApplovinAdClient* applovinAdClient = nullptr;
  Monetization::IronSourceAdClient* ironSourceAdClient = nullptr;
  bool isInitialized = false;
  // The mode in force, as opposed to the one wanted in the settings. It starts as None, so
  // initialising with None changes nothing, while All counts as a change and starts the loop.
  EAutoLoadingAd autoLoadingAdMode = EAutoLoadingAd::None;
  // True only while SetAutoLoadingAdMode writes the setting and the mode, which keeps Update from
  // acting on a half-made change.
  bool flagAutoLoadingModeChange = false;
  Engine::Routine autoLoadAdCoroutine;
  Engine::Ref<Advertising> loopOwner;  // the component the loop runs on; the loop ends with it
  // One stamp per format, in real seconds, so that a load of one format does not delay the others.
  float lastTimeLoadInterstitialAdTimestamp = Advertising::DEFAULT_TIMESTAMP;
  float lastTimeLoadRewardedTimestamp = Advertising::DEFAULT_TIMESTAMP;
  float lastTimeLoadRewardedInterstitialTimestamp = Advertising::DEFAULT_TIMESTAMP;
  float lastTimeLoadAppOpenTimestamp = Advertising::DEFAULT_TIMESTAMP;
};

// Built on first use, so the order in which static objects of other source files are constructed
// does not matter.
FacadeState& F() {
  static FacadeState state;
  return state;
}

bool OnMobile() { return Engine::Application::isMobilePlatform(); }
// Read from storage on each call, so a switch takes effect at the next check. With nothing stored,
// app-open ads are on.
bool AppOpenOn() { return Storage::GetBool(Advertising::APP_OPEN_ADS_KEY, true); }
EAdNetwork CurrentNetwork() { return AdSettings::CurrentNetwork(); }
void LogNotInitialized() { Engine::Debug::LogError("You need to initialize the advertising to use"); }

// The real (unscaled) time since start-up, which the per-format load spacing counts.
float RealTime() { return Engine::Time::realtimeSinceStartup(); }

}  // namespace

Advertising* Advertising::Instance() { return F().instance.Get(); }

// The first live component wins and a later one destroys itself. Once the first has been destroyed
// its reference reads as null, and the next component to wake takes its place.
void Advertising::Awake() {
  if (Instance() != nullptr && Instance() != this) {
    Engine::Object::Destroy(this);
    return;
  }
  F().instance = Engine::Ref<Advertising>(this);
}

void Advertising::Start() {
  if (AdSettings::AdCommonSettings().autoInit) Initialize();
  // Initialised before any facade component existed (or after the one running the loop was destroyed): the mode
  // is applied already, so the loop starts here on this component.
  FacadeState& f = F();
  // All four conditions matter: without Instance() == this a duplicate awaiting destruction could
  // take the loop, and without the loopOwner test a second loop would start beside the one that
  // Initialize may just have started.
  if (f.isInitialized && f.autoLoadingAdMode == EAutoLoadingAd::All && Instance() == this && !f.loopOwner)
    StartLoop(this);
}

// Compares the settings with the mode in force, so a change written straight to the settings
// object starts or stops the loop on the next frame.
void Advertising::Update() {
  FacadeState& f = F();
  if (!f.isInitialized || f.flagAutoLoadingModeChange) return;
  const EAutoLoadingAd wanted = AdSettings::AdCommonSettings().autoLoadingAd;
  if (f.autoLoadingAdMode != wanted) SetAutoLoadingAdMode(wanted);
}

// A resume, not a pause, shows the ad. Before initialisation this path logs the error from
// GetClientAlreadySetup.
void Advertising::OnApplicationPause(bool paused) {
  if (!paused) ShowAppOpenAd();
}

void Advertising::Initialize() {
  // Must come before the mode is set: starting the loop runs its first pass at once, and that pass
  // asks for the current client, which is refused while this flag is false. No client is set up
  // here directly; that happens on first use.
  F().isInitialized = true;
  SetAutoLoadingAdMode(AdSettings::AdCommonSettings().autoLoadingAd);
}

bool Advertising::IsInitialized() { return F().isInitialized; }
EAutoLoadingAd Advertising::AutoLoadingAdMode() { return F().autoLoadingAdMode; }

void Advertising::SetAutoLoadingAdMode(EAutoLoadingAd value) {
  FacadeState& f = F();
  // Setting the same mode again leaves a running loop alone, so a repeated Initialize does not
  // restart it.
  if (value == f.autoLoadingAdMode) return;
  f.flagAutoLoadingModeChange = true;
  // The setting is written along with the mode. If it kept the old value, Update would see a
  // difference on the next frame and switch the mode back.
  AdSettings::AdCommonSettings().autoLoadingAd = value;
  f.autoLoadingAdMode = value;
  f.flagAutoLoadingModeChange = false;
  // A routine is stopped through the component it was started on, so this is skipped when that
  // component is gone. The handle and owner are cleared afterwards in either case, which lets
  // Start see that no loop is running.
  if (Advertising* running = f.loopOwner.Get(); running != nullptr && f.autoLoadAdCoroutine.IsValid())
    Engine::StopCoroutine(running, f.autoLoadAdCoroutine);
  f.autoLoadAdCoroutine = Engine::Routine();
  f.loopOwner = Engine::Ref<Advertising>();
  if (value == EAutoLoadingAd::All) {
    // Without a component there is nothing to run the loop on. The mode stays All, and the Start
    // of a later component picks it up.
    if (Advertising* owner = Instance()) StartLoop(owner);
  }
}

void Advertising::StartLoop(Advertising* owner) {
  FacadeState& f = F();
  // The routine's first pass runs inside this call.
  f.autoLoadAdCoroutine = IeAutoLoadAll(0.0f);
  // Handle and owner are stored before the start because the first pass runs inside
  // StartCoroutine; code reached from that pass already finds the loop recorded.
  f.loopOwner = Engine::Ref<Advertising>(owner);
  Engine::StartCoroutine(owner, f.autoLoadAdCoroutine);
}

// Trims and lower-cases the name before matching. " AppLovin " becomes "applovin" and selects
// Applovin; an empty, blank or unknown name falls through to Admob, the initial value.
void Advertising::SetCurrentNetwork(const std::string& name) {
  std::string text = name;
  // The parameter is unsigned char because std::isspace is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  const auto notBlank = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
  // base() of the reverse iterator points just past the last non-blank character, so only the
  // trailing blanks are erased. On text that is already empty both ends coincide and nothing
  // happens.
  text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
  // ASCII lower-casing: a culture-sensitive mapping could turn "IronSource" into something unmatched.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  EAdNetwork network = EAdNetwork::Admob;
  if (text == "none")
    network = EAdNetwork::None;
  else if (text == "applovin")
    network = EAdNetwork::Applovin;
  else if (text == "ironsource")
    network = EAdNetwork::IronSource;
  AdSettings::AdCommonSettings().currentNetwork = network;
}

// Goes through the name, so the text from NetworkName must match one of the names compared above,
// apart from case; otherwise the choice ends up as Admob.
void Advertising::SetCurrentNetwork(EAdNetwork network) { SetCurrentNetwork(NetworkName(network)); }

// Only fetches the instance: no handlers are attached and nothing is initialised. Use
// GetClientAlreadySetup for a client that is about to be used.
IAdClient* Advertising::GetClient(EAdNetwork network) {
  switch (network) {
    case EAdNetwork::None: return NoneAdClient::Instance();
    case EAdNetwork::Admob: return Monetization::AdmobAdClient::Instance();
    case EAdNetwork::Applovin: return Monetization::ApplovinAdClient::Instance();
    case EAdNetwork::IronSource: return Monetization::IronSourceAdClient::Instance();
  }
  return nullptr;
}

// Adds handlers without looking for earlier ones. It relies on the cached pointers in FacadeState
// to run once per client.
void Advertising::SetupEvent(IAdClient* client) {
  client->OnInterstitialAdCompleted.Add(&Advertising::OnInterstitialAdCompleted);
  client->OnRewardedAdCompleted.Add(&Advertising::OnRewardedAdCompleted);
  client->OnRewardedAdSkipped.Add(&Advertising::OnRewardedAdSkipped);
  client->OnRewardedInterstitialAdCompleted.Add(&Advertising::OnRewardedInterstitialAdCompleted);
  client->OnRewardedInterstitialAdSkipped.Add(&Advertising::OnRewardedInterstitialAdSkipped);
  client->OnAppOpenAdCompleted.Add(&Advertising::OnAppOpenAdCompleted);
}

IAdClient* Advertising::SetupClient(EAdNetwork network) {
  IAdClient* client = GetClient(network);
  if (client != nullptr && client->Network() != EAdNetwork::None) {
    // Handlers go on before Initialize, so a completion raised early is not missed. The None
    // client gets neither handlers nor initialisation.
    SetupEvent(client);
    if (!client->IsInitialized()) client->Initialize();
  }
  return client;
}

// Sets the client up on the first call and returns the cached pointer afterwards. Before the
// facade is initialised it logs an error and returns null, so direct callers must check the
// result.
Monetization::AdmobAdClient* Advertising::AdmobAdClient() {
  if (!F().isInitialized) {
    LogNotInitialized();
    return nullptr;
  }
  if (F().admobAdClient == nullptr)
    F().admobAdClient = static_cast<Monetization::AdmobAdClient*>(SetupClient(EAdNetwork::Admob));
  return F().admobAdClient;
}

Monetization::ApplovinAdClient* Advertising::ApplovinAdClient() {
  if (!F().isInitialized) {
    LogNotInitialized();
    return nullptr;
  }
  if (F().applovinAdClient == nullptr)
    F().applovinAdClient = static_cast<Monetization::ApplovinAdClient*>(SetupClient(EAdNetwork::Applovin));
  return F().applovinAdClient;
}

Monetization::IronSourceAdClient* Advertising::IronSourceAdClient() {
  if (!F().isInitialized) {
    LogNotInitialized();
    return nullptr;
  }
  if (F().ironSourceAdClient == nullptr)
    F().ironSourceAdClient = static_cast<Monetization::IronSourceAdClient*>(SetupClient(EAdNetwork::IronSource));
  return F().ironSourceAdClient;
}

// Differs from the typed accessors before initialisation: it returns the None client instead of
// null, so callers still have an object to call. Null at the end is left for a value outside the
// enum.
IAdClient* Advertising::GetClientAlreadySetup(EAdNetwork network) {
  if (!F().isInitialized) {
    LogNotInitialized();
    return NoneAdClient::Instance();
  }
  switch (network) {
    case EAdNetwork::None: return NoneAdClient::Instance();
    case EAdNetwork::Admob: return AdmobAdClient();
    case EAdNetwork::Applovin: return ApplovinAdClient();
    case EAdNetwork::IronSource: return IronSourceAdClient();
  }
  return nullptr;
}

void Advertising::TurnOnAppOpenAds() {
  Storage::SetBool(APP_OPEN_ADS_KEY, true);
  Storage::Save();
}
void Advertising::TurnOffAppOpenAds() {
  Storage::SetBool(APP_OPEN_ADS_KEY, false);
  Storage::Save();
}
bool Advertising::IsAppOpenRemoved() { return !AppOpenOn(); }

// The no-argument forms take the current network's set-up client first (which sets it up, or logs that the
// facade is not initialised), then apply their condition.
#define ZELVANE_CURRENT(call) \
  IAdClient* client = GetClientAlreadySetup(CurrentNetwork()); \
  return call(client)

// The macro declares a local variable and returns, so it has to be the whole body. Its argument is
// resolved by the client parameter, which picks the overload below and not this function again.
bool Advertising::IsInterstitialAdReady() { ZELVANE_CURRENT(IsInterstitialAdReady); }
bool Advertising::IsInterstitialAdReady(IAdClient* client) {
  // The client is asked last, so off mobile or before initialisation the answer is false without
  // touching it.
  return F().isInitialized && OnMobile() && client != nullptr && client->IsInterstitialAdReady();
}
// The spelling differs from the overload it forwards to, LoadInterstitialAd(IAdClient*).
// AutoLoadInterstitialAd calls it by this name.
void Advertising::LoadInsterstitialAd() { ZELVANE_CURRENT(LoadInterstitialAd); }
void Advertising::LoadInterstitialAd(IAdClient* client) {
  if (OnMobile() && client != nullptr) client->LoadInterstitialAd();
}
void Advertising::ShowInterstitialAd() { ZELVANE_CURRENT(ShowInterstitialAd); }
void Advertising::ShowInterstitialAd(IAdClient* client) {
  if (OnMobile() && client != nullptr) client->ShowInterstitialAd();
}

bool Advertising::IsRewardedAdReady() { ZELVANE_CURRENT(IsRewardedAdReady); }
bool Advertising::IsRewardedAdReady(IAdClient* client) {
  return F().isInitialized && OnMobile() && client != nullptr && client->IsRewardedAdReady();
}
void Advertising::LoadRewardedAd() { ZELVANE_CURRENT(LoadRewardedAd); }
void Advertising::LoadRewardedAd(IAdClient* client) {
  if (OnMobile() && client != nullptr) client->LoadRewardedAd();
}
void Advertising::ShowRewardedAd() { ZELVANE_CURRENT(ShowRewardedAd); }
void Advertising::ShowRewardedAd(IAdClient* client) {
  if (client != nullptr) client->ShowRewardedAd();
}

bool Advertising::IsRewardedInterstitialAdReady() { ZELVANE_CURRENT(IsRewardedInterstitialAdReady); }
bool Advertising::IsRewardedInterstitialAdReady(IAdClient* client) {
  return F().isInitialized && OnMobile() && client != nullptr && client->IsRewardedInterstitialAdReady();
}
void Advertising::LoadRewardedInterstitialAd() { ZELVANE_CURRENT(LoadRewardedInterstitialAd); }
void Advertising::LoadRewardedInterstitialAd(IAdClient* client) {
  if (OnMobile() && client != nullptr) client->LoadRewardedInterstitialAd();
}
void Advertising::ShowRewardedInterstitialAd() { ZELVANE_CURRENT(ShowRewardedInterstitialAd); }
void Advertising::ShowRewardedInterstitialAd(IAdClient* client) {
  if (client != nullptr) client->ShowRewardedInterstitialAd();
}

bool Advertising::IsAppOpenAdReady() { ZELVANE_CURRENT(IsAppOpenAdReady); }
bool Advertising::IsAppOpenAdReady(IAdClient* client) {
  // Also false while app-open ads are switched off, even if one is loaded; callers cannot tell the
  // two cases apart here.
  return F().isInitialized && AppOpenOn() && OnMobile() && client != nullptr && client->IsAppOpenAdReady();
}
void Advertising::LoadAppOpenAd() { ZELVANE_CURRENT(LoadAppOpenAd); }
void Advertising::LoadAppOpenAd(IAdClient* client) {
  if (AppOpenOn() && OnMobile() && client != nullptr) client->LoadAppOpenAd();
}
void Advertising::ShowAppOpenAd() { ZELVANE_CURRENT(ShowAppOpenAd); }
void Advertising::ShowAppOpenAd(IAdClient* client) {
  if (AppOpenOn() && OnMobile() && client != nullptr) client->ShowAppOpenAd();
}

void Advertising::ShowBannerAd() { ZELVANE_CURRENT(ShowBannerAd); }
void Advertising::ShowBannerAd(IAdClient* client) {
  if (OnMobile() && client != nullptr) client->ShowBannerAd();
}
void Advertising::HideBannerAd() { ZELVANE_CURRENT(HideBannerAd); }
void Advertising::HideBannerAd(IAdClient* client) {
  if (OnMobile() && client != nullptr) client->HideBannerAd();
}
void Advertising::DestroyBannerAd() { ZELVANE_CURRENT(DestroyBannerAd); }
void Advertising::DestroyBannerAd(IAdClient* client) {
  if (OnMobile() && client != nullptr) client->DestroyBannerAd();
}
// Forwards to ShowConsentForm(IAdClient*), whose name is spelled differently.
void Advertising::ShowConsentFrom() { ZELVANE_CURRENT(ShowConsentForm); }
void Advertising::ShowConsentForm(IAdClient* client) {
  if (OnMobile() && client != nullptr) client->ShowConsentForm();
}
#undef ZELVANE_CURRENT

float Advertising::GetAdaptiveBannerHeight() {
  IAdClient* client = GetClientAlreadySetup(CurrentNetwork());
  // Zero for a null client matches what AdClient reports for clients without an adaptive banner.
  return client != nullptr ? client->GetAdaptiveBannerHeight() : 0.0f;
}

// Wakes at the checking interval, while AutoLoad decides whether a load is due. With a checking
// interval of 8 s, a loading interval of 15 s and normal time scale, a format that stays unready
// is loaded at 0 s, passed over at 8 s (8 < 15) and loaded again at 16 s.
Engine::Routine Advertising::IeAutoLoadAll(float delay) {
  // With a delay of 0, as StartLoop passes, there is no wait before the first pass.
  if (delay > 0.0f) co_yield Engine::WaitForSeconds(delay);
  for (;;) {
    AutoLoadInterstitialAd();
    AutoLoadRewardedAd();
    AutoLoadRewardedInterstitialAd();
    AutoLoadAppOpenAd();
    // Game time: the loop stands still while the time scale is 0.
    co_yield Engine::WaitForSeconds(AdSettings::AdCommonSettings().adCheckingInterval);
  }
}

namespace {

template <class Ready, class Load>
void AutoLoad(float& stamp, Ready ready, Load load) {
  if (ready()) return;
  // Real time keeps the spacing right when the game runs fast: at time scale 4 the passes come
  // four times as often, but loads stay at least one loading interval apart.
  if (RealTime() - stamp < AdSettings::AdCommonSettings().adLoadingInterval) return;
  load();
  // Stamped after each attempt, whatever its outcome, so a load that fails is not repeated on the
  // very next pass unless the interval has gone by.
  stamp = RealTime();
}

}  // namespace

void Advertising::AutoLoadInterstitialAd() {
  // The lambdas are needed because these functions are overloaded; a bare name would not tell the
  // template which overload to take.
  AutoLoad(F().lastTimeLoadInterstitialAdTimestamp, [] { return IsInterstitialAdReady(); },
           [] { LoadInsterstitialAd(); });
}
void Advertising::AutoLoadRewardedAd() {
  AutoLoad(F().lastTimeLoadRewardedTimestamp, [] { return IsRewardedAdReady(); }, [] { LoadRewardedAd(); });
}
void Advertising::AutoLoadRewardedInterstitialAd() {
  AutoLoad(F().lastTimeLoadRewardedInterstitialTimestamp, [] { return IsRewardedInterstitialAdReady(); },
           [] { LoadRewardedInterstitialAd(); });
}
void Advertising::AutoLoadAppOpenAd() {
  // Checked before AutoLoad, because a switched-off format is never ready and its load does
  // nothing, yet the stamp would still move. Ads switched back on would then wait out an interval
  // for no reason.
  if (!AppOpenOn()) return;
  AutoLoad(F().lastTimeLoadAppOpenTimestamp, [] { return IsAppOpenAdReady(); }, [] { LoadAppOpenAd(); });
}

// The client passes itself as the argument, on the main thread. The cast keeps the numeric value,
// so the per-format enums must number the networks as EAdNetwork does; the other relays below
// depend on the same rule.
void Advertising::OnInterstitialAdCompleted(IAdClient* client) {
  if (InterstitialAdCompletedEvent.HasHandlers())
    InterstitialAdCompletedEvent.Invoke(static_cast<EInterstitialAdNetwork>(client->Network()));
}
void Advertising::OnRewardedAdCompleted(IAdClient* client) {
  if (RewardedAdCompletedEvent.HasHandlers())
    RewardedAdCompletedEvent.Invoke(static_cast<ERewardedAdNetwork>(client->Network()));
}
void Advertising::OnRewardedAdSkipped(IAdClient* client) {
  if (RewardedAdSkippedEvent.HasHandlers())
    RewardedAdSkippedEvent.Invoke(static_cast<ERewardedAdNetwork>(client->Network()));
}
void Advertising::OnRewardedInterstitialAdCompleted(IAdClient* client) {
  if (RewardedInterstitialAdCompletedEvent.HasHandlers())
    RewardedInterstitialAdCompletedEvent.Invoke(static_cast<ERewardedInterstitialAdNetwork>(client->Network()));
}
void Advertising::OnRewardedInterstitialAdSkipped(IAdClient* client) {
  if (RewardedInterstitialAdSkippedEvent.HasHandlers())
    RewardedInterstitialAdSkippedEvent.Invoke(static_cast<ERewardedInterstitialAdNetwork>(client->Network()));
}
void Advertising::OnAppOpenAdCompleted(IAdClient* client) {
  if (AppOpenAdCompletedEvent.HasHandlers())
    AppOpenAdCompletedEvent.Invoke(static_cast<EAppOpenAdNetwork>(client->Network()));
}

// Puts the facade back to its uninitialised state and drops its listeners. The cached client
// pointers are forgotten, so the next use sets the clients up again; handlers held by the clients
// themselves are cleared by AdClient::ResetClientState.
void Advertising::ResetForTests() {
  F() = FacadeState{};
  InterstitialAdCompletedEvent.Clear();
  RewardedAdCompletedEvent.Clear();
  RewardedAdSkippedEvent.Clear();
  RewardedInterstitialAdCompletedEvent.Clear();
  RewardedInterstitialAdSkippedEvent.Clear();
  AppOpenAdCompletedEvent.Clear();
}

}  // namespace Zelvane::Monetization
