// The ad SDK stand-in: delayed fills on the worker thread, scripted failures, the show flow and the overlay close.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/component.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/object.h"
#include "platform/log/debug.h"
#include "platform/sdk/ads/max_sdk.h"

namespace {

using Sdk::MaxSdk;
using Sdk::MaxSdkCallbacks;
using Sdk::MaxSdkTesting;

// Writes the application notifications it hears into a list, and may act on a resume.
class AppEventsRecorder : public Engine::MonoBehaviour {
public:
  std::function<void(const std::string&)> record;
  std::function<void()> onResume;
  void OnApplicationFocus(bool hasFocus) override { record(hasFocus ? "focus" : "focus lost"); }
  void OnApplicationPause(bool paused) override {
    record(paused ? "paused" : "resumed");
    if (!paused && onResume) onResume();
  }
};

// Drives the ad SDK through load, show and close and checks which callbacks come, in what order
// and on which thread. Handlers append text through Record, and the tests compare the whole list,
// so a missing, extra or misplaced callback fails. The SDK and its events are global, so the
// fixture resets the SDK around each test and removes the handlers afterwards. A test either waits
// for the worker with WaitForDeliveries or switches to inline delivery and reads at once. The exit
// test works apart from the fixture, in child processes that quit with fills still due.
class MaxSdkTest : public testing::Test {
protected:
  MaxSdkTest() {
    Engine::Debug::SetQuiet(true);
    MaxSdkTesting::Reset();
    // Short enough to keep the waits brief, yet the fill still comes after the load call has
    // returned.
    MaxSdkTesting::SetFillDelaySeconds(0.01);
  }
  ~MaxSdkTest() override {
    MaxSdkTesting::Reset();
    // The handlers capture the fixture and test locals by reference, while the events outlive
    // both. A handler left behind would write into a destroyed object during a later test. The
    // members still exist while this body runs.
    for (Sdk::MaxFullScreenCallbacks* c : {&MaxSdkCallbacks::Interstitial(), &MaxSdkCallbacks::Rewarded()}) {
      c->OnAdLoadedEvent.Clear();
      c->OnAdLoadFailedEvent.Clear();
      c->OnAdDisplayedEvent.Clear();
      c->OnAdDisplayFailedEvent.Clear();
      c->OnAdHiddenEvent.Clear();
      c->OnAdReceivedRewardEvent.Clear();
      c->OnAdRevenuePaidEvent.Clear();
    }
  }
  Engine::HeadlessDriver driver;
  // Guards the list against callbacks from the delivery worker. The tests read the list without
  // taking it, which relies on WaitForDeliveries having returned or on inline delivery.
  std::mutex lock;
  std::vector<std::string> seen;
  void Record(const std::string& what) {
    std::lock_guard guard(lock);
    seen.push_back(what);
  }
};

TEST_F(MaxSdkTest, LoadFillsLaterOnAnotherThreadAndShowConsumesIt) {
  // Atomic because the handler writes it on the delivery thread and the test thread reads it.
  std::atomic<bool> onOtherThread{false};
  const auto mainId = std::this_thread::get_id();
  MaxSdkCallbacks::Interstitial().OnAdLoadedEvent.Add([&](const std::string& unit, const Sdk::MaxAdInfo& info) {
    onOtherThread = std::this_thread::get_id() != mainId;
    Record("loaded " + unit + " " + info.AdFormat.value_or(""));
  });
  MaxSdk::LoadInterstitial("i-1");
  // The fill is due 0.01 s after the request, so the ad cannot be ready yet.
  EXPECT_FALSE(MaxSdk::IsInterstitialReady("i-1"));
  MaxSdkTesting::WaitForDeliveries();
  EXPECT_TRUE(onOtherThread.load());
  EXPECT_TRUE(MaxSdk::IsInterstitialReady("i-1"));
  EXPECT_EQ(seen, std::vector<std::string>{"loaded i-1 INTER"});

  MaxSdkCallbacks::Interstitial().OnAdDisplayedEvent.Add([&](const std::string&, const Sdk::MaxAdInfo&) { Record("displayed"); });
  MaxSdkCallbacks::Interstitial().OnAdRevenuePaidEvent.Add([&](const std::string&, const Sdk::MaxAdInfo& info) {
    Record("paid " + info.NetworkName.value_or(""));
  });
  MaxSdkCallbacks::Interstitial().OnAdHiddenEvent.Add([&](const std::string&, const Sdk::MaxAdInfo&) { Record("hidden"); });
  // Showing uses up the fill at once: readiness drops while the ad is still on screen, not when it
  // closes, and another show needs another load.
  MaxSdk::ShowInterstitial("i-1");
  EXPECT_FALSE(MaxSdk::IsInterstitialReady("i-1"));
  EXPECT_EQ(MaxSdkTesting::ShowingFullScreenAd(), "i-1");
  MaxSdkTesting::CloseFullScreenAd();
  MaxSdkTesting::WaitForDeliveries();
  // Revenue is reported between display and hide, not when the ad is loaded.
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded i-1 INTER", "displayed", "paid AppLovin", "hidden"}));
}

TEST_F(MaxSdkTest, ScriptedFailuresAndNotReadyShowsReportTheirCallbacks) {
  // Inline delivery runs the callbacks within the SDK calls, so no waiting is needed and the
  // recorded order follows the calls below.
  MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::Inline);
  MaxSdkTesting::SetOutcome("bad", Sdk::MaxScriptedOutcome{.fill = false});
  MaxSdkTesting::SetOutcome("nodisplay", Sdk::MaxScriptedOutcome{.display = false});
  MaxSdkCallbacks::Interstitial().OnAdLoadFailedEvent.Add(
      [&](const std::string& unit, const Sdk::MaxErrorInfo&) { Record("load failed " + unit); });
  MaxSdkCallbacks::Interstitial().OnAdDisplayFailedEvent.Add(
      [&](const std::string& unit, const Sdk::MaxErrorInfo& error, const Sdk::MaxAdInfo&) {
        Record("display failed " + unit + " " + std::to_string(error.Code));
      });
  // The unit that never fills fails twice: its load reports a failure, and showing it with nothing
  // loaded reports -24. The other unit loads without trouble and fails only when shown, with
  // -5001.
  MaxSdk::LoadInterstitial("bad");
  MaxSdk::ShowInterstitial("bad");
  MaxSdk::LoadInterstitial("nodisplay");
  MaxSdk::ShowInterstitial("nodisplay");
  EXPECT_EQ(seen, (std::vector<std::string>{"load failed bad", "display failed bad -24", "display failed nodisplay -5001"}));
  // A failed show must not leave an overlay behind, or the app would wait for a close that never
  // comes.
  EXPECT_FALSE(MaxSdkTesting::ShowingFullScreenAd().has_value());
}

TEST_F(MaxSdkTest, RewardComesBeforeOrAfterHiddenOrNever) {
  MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::Inline);
  MaxSdkCallbacks::Rewarded().OnAdReceivedRewardEvent.Add(
      [&](const std::string&, const Sdk::MaxReward&, const Sdk::MaxAdInfo&) { Record("reward"); });
  MaxSdkCallbacks::Rewarded().OnAdHiddenEvent.Add([&](const std::string&, const Sdk::MaxAdInfo&) { Record("hidden"); });
  // Each row pairs a scripted timing with the callback order it must give. In the second row the
  // reward follows the hide, so code that settles the outcome as soon as the ad is hidden would
  // miss it.
  const std::pair<Sdk::MaxRewardTiming, std::vector<std::string>> cases[] = {
      {Sdk::MaxRewardTiming::BeforeHidden, {"reward", "hidden"}},
      {Sdk::MaxRewardTiming::AfterHidden, {"hidden", "reward"}},
      {Sdk::MaxRewardTiming::Never, {"hidden"}}};
  for (const auto& [timing, expected] : cases) {
    seen.clear();
    MaxSdkTesting::SetOutcome("r-1", Sdk::MaxScriptedOutcome{.reward = timing});
    MaxSdk::LoadRewardedAd("r-1");
    MaxSdk::ShowRewardedAd("r-1");
    // The argument says the ad was watched to its end, so only the script decides whether a reward
    // comes.
    MaxSdkTesting::CloseFullScreenAd(true);
    EXPECT_EQ(seen, expected);
  }
  // Closed before the end: no reward whatever the script says.
  seen.clear();
  // A default outcome replaces the Never left by the last row. Without this the missing reward
  // would prove nothing about the early close.
  MaxSdkTesting::SetOutcome("r-1", Sdk::MaxScriptedOutcome{});
  MaxSdk::LoadRewardedAd("r-1");
  MaxSdk::ShowRewardedAd("r-1");
  MaxSdkTesting::CloseFullScreenAd(false);
  EXPECT_EQ(seen, std::vector<std::string>{"hidden"});
}

TEST_F(MaxSdkTest, PlayerClosesTheOverlayWithATapAfterTheCountdown) {
  MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::Inline);
  MaxSdkTesting::SetCountdownSeconds(2.0f);
  MaxSdkCallbacks::Rewarded().OnAdReceivedRewardEvent.Add(
      [&](const std::string&, const Sdk::MaxReward&, const Sdk::MaxAdInfo&) { Record("reward"); });
  MaxSdk::LoadInterstitial("i-1");
  MaxSdk::ShowInterstitial("i-1");
  // One 0.5 s frame passes before the first tap and one after it, so the overlay has been up for
  // 1.0 s of its 2.0 s countdown and must ignore the tap.
  driver.Step(1, 0.5);
  driver.Tap(500, 500);
  driver.Step(1, 0.5);
  EXPECT_TRUE(MaxSdkTesting::ShowingFullScreenAd().has_value());  // an interstitial waits for its countdown
  // Four more frames bring the total to 3.0 s, past the countdown, so the same tap now closes the
  // ad.
  driver.Step(4, 0.5);
  driver.Tap(500, 500);
  driver.Step(1, 0.5);
  EXPECT_FALSE(MaxSdkTesting::ShowingFullScreenAd().has_value());

  // A rewarded ad watched to its end grants the reward when tapped closed.
  MaxSdk::LoadRewardedAd("r-1");
  MaxSdk::ShowRewardedAd("r-1");
  // Five frames of 0.5 s make 2.5 s, again past the 2.0 s countdown. The frame after the tap gives
  // the overlay a chance to react to it.
  driver.Step(5, 0.5);
  driver.Tap(500, 500);
  driver.Step(1, 0.5);
  EXPECT_FALSE(MaxSdkTesting::ShowingFullScreenAd().has_value());
  EXPECT_EQ(seen, std::vector<std::string>{"reward"});
}

TEST_F(MaxSdkTest, BannerAndCallLog) {
  MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::Inline);
  MaxSdk::SetSdkKey("secret-ish");
  MaxSdk::InitializeSdk();
  MaxSdk::CreateBanner("b-1", Sdk::MaxBannerPosition::TopRight);
  MaxSdk::SetBannerExtraParameter("b-1", "adaptive_banner", "true");
  MaxSdk::ShowBanner("b-1");
  EXPECT_TRUE(MaxSdkTesting::IsBannerVisible());
  EXPECT_EQ(MaxSdkTesting::BannerPosition(), Sdk::MaxBannerPosition::TopRight);
  MaxSdk::HideBanner("b-1");
  EXPECT_FALSE(MaxSdkTesting::IsBannerVisible());
  MaxSdk::CreateBanner("", Sdk::MaxBannerPosition::BottomCenter);  // harmless without an id
  EXPECT_TRUE(MaxSdk::IsInitialized());
  EXPECT_GE(MaxSdk::GetAdaptiveBannerHeight(1080.0f), 50.0f);
  // The log keeps the calls that act on the SDK, in order, and leaves out the queries made in
  // between. SetSdkKey appears without the key it was given. The banner call with an empty id is
  // logged too, which explains the double space in the last entry.
  const std::vector<std::string> expected = {"SetSdkKey", "InitializeSdk", "CreateBanner b-1 TopRight",
                                             "SetBannerExtraParameter b-1 adaptive_banner true", "ShowBanner b-1",
                                             "HideBanner b-1", "CreateBanner  BottomCenter"};
  EXPECT_EQ(MaxSdkTesting::CallLog(), expected);
}

// On a phone a full-screen ad takes the focus and pauses the application; closing it resumes the application
// before the close callback arrives (so a resume still sees the ad's on-screen mark).
TEST_F(MaxSdkTest, AFullScreenAdTakesTheFocusAndPausesTheAppUntilItCloses) {
  MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::Inline);
  auto* recorder = Engine::GameObject::Create("App")->AddComponent<AppEventsRecorder>();
  recorder->record = [this](const std::string& what) { Record(what); };
  for (Sdk::MaxFullScreenCallbacks* c : {&MaxSdkCallbacks::Interstitial(), &MaxSdkCallbacks::AppOpen()}) {
    c->OnAdDisplayedEvent.Add([&](const std::string& unit, const Sdk::MaxAdInfo&) { Record("displayed " + unit); });
    c->OnAdHiddenEvent.Add([&](const std::string& unit, const Sdk::MaxAdInfo&) { Record("hidden " + unit); });
  }

  MaxSdk::ShowInterstitial("i-1");  // not loaded: refused, the application keeps the focus
  driver.Step(1);
  EXPECT_TRUE(seen.empty());

  MaxSdk::LoadInterstitial("i-1");
  MaxSdk::ShowInterstitial("i-1");
  EXPECT_EQ(seen, std::vector<std::string>{"displayed i-1"}) << "the opening is reported at the next frame";
  driver.Step(1);
  MaxSdkTesting::CloseFullScreenAd();
  EXPECT_EQ(seen, (std::vector<std::string>{"displayed i-1", "focus lost", "paused", "resumed", "focus", "hidden i-1"}));

  // Closed before its opening was reported: both are reported, in order.
  seen.clear();
  MaxSdk::LoadInterstitial("i-1");
  MaxSdk::ShowInterstitial("i-1");
  MaxSdkTesting::CloseFullScreenAd();
  EXPECT_EQ(seen, (std::vector<std::string>{"displayed i-1", "focus lost", "paused", "resumed", "focus", "hidden i-1"}));

  // An ad shown by a resume covers the application after that resume has reached everyone.
  seen.clear();
  MaxSdk::LoadAppOpenAd("o-1");
  recorder->onResume = [] { MaxSdk::ShowAppOpenAd("o-1"); };
  Engine::FrameLoop::Background();
  Engine::FrameLoop::Foreground();
  recorder->onResume = nullptr;
  driver.Step(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"focus lost", "paused", "resumed", "displayed o-1", "focus", "focus lost",
                                            "paused"}));
  MaxSdkTesting::CloseFullScreenAd();
  EXPECT_EQ(seen.back(), "hidden o-1");
  Engine::Object::DestroyImmediate(recorder->gameObject());
  MaxSdkCallbacks::AppOpen().OnAdDisplayedEvent.Clear();
  MaxSdkCallbacks::AppOpen().OnAdHiddenEvent.Clear();
}

TEST_F(MaxSdkTest, ABannerShownBeforeItLoadedIsPaidWhenItLoads) {
  MaxSdkTesting::SetFillDelaySeconds(0.2);  // the show comes well before the fill
  MaxSdkCallbacks::Banner().OnAdLoadedEvent.Add([&](const std::string&, const Sdk::MaxAdInfo&) { Record("loaded"); });
  MaxSdkCallbacks::Banner().OnAdRevenuePaidEvent.Add([&](const std::string&, const Sdk::MaxAdInfo& info) {
    Record("paid " + info.AdFormat.value_or(""));
  });
  MaxSdk::CreateBanner("b-1", Sdk::MaxBannerPosition::BottomCenter);
  MaxSdk::ShowBanner("b-1");
  MaxSdkTesting::WaitForDeliveries();
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "paid BANNER"}));

  // Each later appearance is an impression of its own; showing it while it is up is not.
  MaxSdk::ShowBanner("b-1");
  MaxSdk::HideBanner("b-1");
  MaxSdk::ShowBanner("b-1");
  MaxSdkTesting::WaitForDeliveries();
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "paid BANNER", "paid BANNER"}));

  // Loaded while hidden: paid only once it is shown.
  seen.clear();
  MaxSdk::CreateBanner("b-2", Sdk::MaxBannerPosition::BottomCenter);
  MaxSdkTesting::WaitForDeliveries();
  EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
  MaxSdkCallbacks::Banner().OnAdLoadedEvent.Clear();
  MaxSdkCallbacks::Banner().OnAdRevenuePaidEvent.Clear();
}

// A fill still due when the process exits must not run during static destruction once the state it touches is
// freed. Each child stalls in the destructor of a static of its own, with the fill due during the stall: built
// first, the stall comes after the SDK's statics are destroyed; built after the delivery worker but before any SDK
// call, it comes after the state would go if the worker did not make sure the state is built before itself.
struct StallInExit {
  // 300 ms is well over the 50 ms fill delay set below, so the fills fall due while the process is
  // still running its static destructors.
  ~StallInExit() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }
};

// Runs in the child process. std::exit is needed because it runs the destructors of statics, the
// phase under test; std::abort or std::_Exit would skip them.
void RequestFillsAndExit() {
  MaxSdkTesting::SetFillDelaySeconds(0.05);
  MaxSdk::CreateBanner("b-1", Sdk::MaxBannerPosition::BottomCenter);
  MaxSdk::LoadInterstitial("i-1");
  std::exit(0);
}

TEST(MaxSdkExitTest, FillsDueAtExitNeverTouchDestroyedState) {
  // This style starts the test binary again for each child instead of only forking it. The child
  // then inherits no statics or worker from earlier tests, and the construction order below is
  // truly its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Local statics are destroyed in reverse order of construction, so where the stall object is
  // built decides when the stall happens. A crash during that time ends the child without exit
  // code 0 and fails the test.
  EXPECT_EXIT(
      {
        static StallInExit stall;
        Engine::Debug::SetQuiet(true);
        MaxSdkTesting::Reset();
        RequestFillsAndExit();
      },
      testing::ExitedWithCode(0), "");
  // Here the worker exists before the stall object, so the stall comes first at exit, while the
  // worker has not yet been destroyed and can still deliver.
  EXPECT_EXIT(
      {
        Engine::Debug::SetQuiet(true);
        MaxSdkTesting::WaitForDeliveries();  // the first SDK call reaches the delivery worker
        static StallInExit stall;
        RequestFillsAndExit();
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
