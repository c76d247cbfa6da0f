// The client base: guard chain and log texts per client, and the hand-over of completions to the main thread.
#include <thread>

#include "ads_fixture.h"

namespace AdsTesting {
namespace {

using M::AdClient;

// Checks which calls the ad clients refuse, what they log then, and how a completion reaches its
// handlers. A table runs calls on clients that are not set up and compares the captured log; a
// second test repeats the idea on an initialised AppLovin client with one format left unloaded.
// The last two raise completions directly on a client and step frames to see whether the handlers
// run. They depend on the fixture's helper object, which has to be alive for a completion to cross
// to the main thread.
class AdClientTest : public AdsFixture {};

struct GuardCase {
  const char* name;
  AdClient* (*client)();
  void (*operation)(AdClient&);
  const char* expectedLine;  // empty: nothing is logged
};

AdClient* Admob() { return M::AdmobAdClient::Instance(); }
AdClient* IronSource() { return M::IronSourceAdClient::Instance(); }
AdClient* None() { return M::NoneAdClient::Instance(); }
// The expected text holds only while nothing has initialised this client, so no earlier row may do
// so.
AdClient* ApplovinFresh() { return M::ApplovinAdClient::Instance(); }

TEST_F(AdClientTest, GuardsLogTheirTextsPerClient) {
  const GuardCase cases[] = {
      {"admob init", Admob, [](AdClient& c) { c.Initialize(); }, M::AdmobAdClient::NO_SDK_MESSAGE},
      {"admob show banner", Admob, [](AdClient& c) { c.ShowBannerAd(); }, M::AdmobAdClient::NO_SDK_MESSAGE},
      {"admob load", Admob, [](AdClient& c) { c.LoadRewardedAd(); }, M::AdmobAdClient::NO_SDK_MESSAGE},
      {"admob hide banner", Admob, [](AdClient& c) { c.HideBannerAd(); }, "Please initialize the Admob client first."},
      {"admob ready", Admob, [](AdClient& c) { EXPECT_FALSE(c.IsInterstitialAdReady()); }, ""},
      {"ironsource show", IronSource, [](AdClient& c) { c.ShowInterstitialAd(); },
       M::IronSourceAdClient::NO_SDK_MESSAGE},
      {"ironsource destroy banner", IronSource, [](AdClient& c) { c.DestroyBannerAd(); },
       "Please initialize the IronSource client first."},
      {"none everything", None,
       [](AdClient& c) {
         // These calls share one row, so a single log entry from one of them fails it.
         c.Initialize();
         c.ShowBannerAd();
         c.HideBannerAd();
         c.LoadInterstitialAd();
         c.ShowRewardedAd();
         c.ShowAppOpenAd();
         EXPECT_FALSE(c.IsRewardedAdReady());
       },
       ""},
      {"applovin before init", ApplovinFresh, [](AdClient& c) { c.LoadInterstitialAd(); },
       "Please initialize the Applovin client first."},
  };
  for (const GuardCase& c : cases) {
    // Cleared for each row, so the counts below belong to that row's operation alone.
    log.Clear();
    c.operation(*c.client());
    if (std::string(c.expectedLine).empty()) {
      EXPECT_TRUE(log.Entries().empty()) << c.name;
    } else {
      EXPECT_EQ(log.Count(Engine::LogType::Log, c.expectedLine), 1u) << c.name;
      // The count above finds the expected text once; the size rules out a different entry beside
      // it.
      EXPECT_EQ(log.Entries().size(), 1u) << c.name;
    }
  }
  EXPECT_TRUE(Sdk::MaxSdkTesting::CallLog().empty());
}

TEST_F(AdClientTest, InitialisedApplovinClientGuardsLoadsAndShows) {
  // Scripted before the client is created, because its set-up already makes the first loads and
  // the rewarded ad would be filled by then.
  Sdk::MaxSdkTesting::SetOutcome("rewarded-1", Sdk::MaxScriptedOutcome{.fill = false});
  M::ApplovinAdClient* client = InitialisedClient();
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(client->IsInitialized());
  log.Clear();
  client->Initialize();
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Applovin client is already initialized. Ignoreing this call."));

  // The first loads filled inline: a second load of a loaded format asks the SDK for nothing.
  ASSERT_TRUE(client->IsInterstitialAdReady());
  Sdk::MaxSdkTesting::ClearCallLog();
  client->LoadInterstitialAd();
  EXPECT_TRUE(Sdk::MaxSdkTesting::CallLog().empty());

  log.Clear();
  // Both events share one counter, since a refused show must raise neither.
  int completions = 0;
  client->OnRewardedAdCompleted.Add([&](M::IAdClient*) { ++completions; });
  client->OnRewardedAdSkipped.Add([&](M::IAdClient*) { ++completions; });
  client->ShowRewardedAd();
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Cannot show Applovin rewarded ad : ad is not loaded."));
  EXPECT_EQ(CallCount("ShowRewardedAd rewarded-1"), 0u);
  // Completions are raised on a later frame, so checking without stepping would miss one still
  // waiting.
  driver.Step(2);
  EXPECT_EQ(completions, 0);
}

TEST_F(AdClientTest, CompletionFromAWorkerThreadReachesHandlersNextFrameOnTheMainThread) {
  AdClient* client = M::AdmobAdClient::Instance();
  std::vector<bool> onMain;
  client->OnInterstitialAdCompleted.Add([&](M::IAdClient* sender) {
    EXPECT_EQ(sender, client);
    onMain.push_back(Engine::Debug::IsMainThread());
  });
  std::thread network([&] { client->InvokeInterstitialAdCompleted(); });
  // Joining first makes sure the completion was invoked, so an empty list means that it waits for
  // a frame and not that the thread was late.
  network.join();
  EXPECT_TRUE(onMain.empty());
  driver.Step(1);
  // The handler adds one entry per call, so this checks both that it ran once and that it ran on
  // the main thread.
  EXPECT_EQ(onMain, std::vector<bool>{true});
}

TEST_F(AdClientTest, CompletionWithoutLifecycleObjectIsDroppedWithTheError) {
  Engine::Object::DestroyImmediate(helperObject);
  int raised = 0;
  M::AdmobAdClient::Instance()->OnRewardedAdCompleted.Add([&](M::IAdClient*) { ++raised; });
  // Invoked on the main thread, yet still dropped: the completion is not raised directly when the
  // helper is gone.
  M::AdmobAdClient::Instance()->InvokeRewardedAdCompleted();
  driver.Step(2);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Using RunOnMainThread without initializing Helper."));
}

}  // namespace
}  // namespace AdsTesting
