// The connectivity probes of Zelvane::C through the web layer's scripted transport.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/helpers/c.h"
#include "platform/async/routine_scheduler.h"
#include "platform/device/application.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/web/web_request.h"

using Zelvane::C;
using Zelvane::ENetworkResponseType;
using Zelvane::ENetworkStatus;
using Engine::WebRequest;
using Engine::WebRequestResult;

namespace {

const char* const kUrl = "https://probe.test/check";

// Holds the state a probe test needs: the driver supplies frames and reports collects what the
// callback receives. The reports member keeps growing for the whole test, so a test that checks
// several probes has to clear it between them.
class CNetwork : public ::testing::Test {
protected:
  // Scripted answers, probe settings and the platform are set through static calls and are not
  // members of the fixture. Without this reset a test could be answered by the script, or steered
  // by the platform, that an earlier one left behind.
  void TearDown() override {
    WebRequest::ClearScripts();
    Zelvane::NetworkProbeSettings::ResetToDefaults();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
  }
  // Runs the routine on the scheduler and returns every status it reported.
  std::vector<ENetworkStatus> Run(Engine::Routine routine, int frames = 3) {
    // Starting the routine is not enough: the frames stepped afterwards give the scripted request
    // time to finish. Three frames are enough for the scripts that complete.
    Engine::RoutineScheduler::RunCoroutine(std::move(routine));
    driver.Step(frames, 1.0 / 60);
    return reports;
  }
  // The callback captures this, so a probe holding it must not report after the fixture is gone.
  Zelvane::NetworkStatusCallback Recorder() {
    return [this](ENetworkStatus status) { reports.push_back(status); };
  }
  Engine::HeadlessDriver driver;
  std::vector<ENetworkStatus> reports;
};

TEST_F(CNetwork, OutcomeTable) {
  struct Case {
    ENetworkResponseType type;
    WebRequestResult result;
    long code;
    const char* body;
    ENetworkStatus expected;
  };
  // Each row runs with the same expected code 204 and expected text " OK ", and the type decides
  // which of them counts. The padded " \r\nOK\n " matches while "OK then" does not, so
  // ResponseContent compares whole texts with outer white space trimmed. A response code of 0
  // gives NoDnsConnection even when the body matches, and the DataProcessingError row shows that a
  // matching body with code 200 still counts as Connected.
  const Case cases[] = {
      {ENetworkResponseType::HttpStatusCode, WebRequestResult::Success, 204, "", ENetworkStatus::Connected},
      {ENetworkResponseType::HttpStatusCode, WebRequestResult::Success, 200, "<html>login</html>",
       ENetworkStatus::WalledGarden},
      {ENetworkResponseType::HttpStatusCode, WebRequestResult::ConnectionError, 0, "", ENetworkStatus::NoDnsConnection},
      {ENetworkResponseType::HttpStatusCode, WebRequestResult::ProtocolError, 404, "", ENetworkStatus::NoDnsConnection},
      {ENetworkResponseType::ResponseContent, WebRequestResult::Success, 0, "OK", ENetworkStatus::NoDnsConnection},
      {ENetworkResponseType::ResponseContent, WebRequestResult::Success, 200, " \r\nOK\n ", ENetworkStatus::Connected},
      {ENetworkResponseType::ResponseContent, WebRequestResult::Success, 200, "OK then", ENetworkStatus::WalledGarden},
      {ENetworkResponseType::ResponseContainContent, WebRequestResult::Success, 200, "<p> OK </p>",
       ENetworkStatus::Connected},
      {ENetworkResponseType::ResponseContainContent, WebRequestResult::Success, 200, "portal", ENetworkStatus::WalledGarden},
      {ENetworkResponseType::ResponseContent, WebRequestResult::DataProcessingError, 200, "OK", ENetworkStatus::Connected},
  };
  for (const Case& c : cases) {
    // Run returns everything collected so far, so without this the second row would compare two
    // statuses with one.
    reports.clear();
    WebRequest::Script(kUrl, c.result, c.code, c.body);
    EXPECT_EQ(Run(C::Check(kUrl, c.type, 204, " OK ", Recorder())), std::vector<ENetworkStatus>{c.expected})
        << static_cast<int>(c.type) << " " << c.code << " '" << c.body << "'";
  }
}

TEST_F(CNetwork, FactoriesOnlyBuildAndAbsentCallbackStillRequests) {
  WebRequest::Script(kUrl, WebRequestResult::Success, 204);
  // The factory returns a routine that has not begun. The two frames stepped next would let a
  // started probe report, which is what makes the empty check meaningful.
  Engine::Routine routine = C::Check_HttpStatusCode(kUrl, 204, Recorder());
  driver.Step(2, 1.0 / 60);
  EXPECT_TRUE(reports.empty());  // nothing runs until a scheduler runs it
  EXPECT_EQ(Run(routine), std::vector<ENetworkStatus>{ENetworkStatus::Connected});

  // Without a callback the probe still completes (and reports nothing).
  const Engine::CoroutineHandle handle = Engine::RoutineScheduler::RunCoroutine(C::Check_ResponseContain(kUrl, "", {}));
  driver.Step(3, 1.0 / 60);
  EXPECT_FALSE(Engine::RoutineScheduler::IsRunning(handle));
}

TEST_F(CNetwork, BadResponseTypeFailsInsideTheRoutineWithoutReport) {
  WebRequest::Script(kUrl, WebRequestResult::Success, 200, "x");
  Engine::LogCapture log;
  // The exception does not come out of Run. It ends up in the log, so the capture has to exist
  // before the routine starts.
  EXPECT_TRUE(Run(C::Check(kUrl, static_cast<ENetworkResponseType>(7), 200, "x", Recorder())).empty());
  EXPECT_TRUE(log.Contains("ArgumentOutOfRangeException"));
}

TEST_F(CNetwork, PlatformChoosesProbeAndTagStopsIt) {
  // Of the three scripted answers only the html one misses its expected text. The WalledGarden
  // verdict for IPhonePlayer therefore shows that this page was asked, while "Fixed\n" still
  // matches "Fixed" after trimming.
  Zelvane::NetworkProbeSettings settings;
  settings.statusCodeUrl = "https://probe.test/204";
  settings.shortTextUrl = "http://probe.test/text";
  settings.shortTextExpected = "Fixed";
  settings.htmlUrl = "https://probe.test/html";
  settings.htmlExpected = "<b>Fixed</b>";
  Zelvane::NetworkProbeSettings::Set(settings);
  WebRequest::Script(settings.statusCodeUrl, WebRequestResult::Success, 204);
  WebRequest::Script(settings.shortTextUrl, WebRequestResult::Success, 200, "Fixed\n");
  WebRequest::Script(settings.htmlUrl, WebRequestResult::Success, 200, "<b>Other</b>");

  struct Case { Engine::RuntimePlatform platform; const char* tag; ENetworkStatus expected; };
  // LinuxPlayer has no tag of its own here and is expected to run under the Android one.
  for (const Case& c : {Case{Engine::RuntimePlatform::LinuxPlayer, "net_check_android", ENetworkStatus::Connected},
                        Case{Engine::RuntimePlatform::Android, "net_check_android", ENetworkStatus::Connected},
                        Case{Engine::RuntimePlatform::XboxOne, "net_check_win", ENetworkStatus::Connected},
                        Case{Engine::RuntimePlatform::IPhonePlayer, "net_check_ios", ENetworkStatus::WalledGarden}}) {
    reports.clear();
    Engine::Application::SetPlatform(c.platform);
    C::CheckConnection(Recorder());
    // Counted before any frame is stepped, because the probe ends within the next three frames.
    // Unlike the factories, CheckConnection starts its routine itself.
    EXPECT_EQ(Engine::RoutineScheduler::CountRunning(c.tag), 1) << c.tag;
    driver.Step(3, 1.0 / 60);
    EXPECT_EQ(reports, std::vector<ENetworkStatus>{c.expected}) << c.tag;
  }

  // Stopping the tag ends every probe under it without a report.
  reports.clear();
  // A request that never completes keeps both probes pending. Two calls under one tag run side by
  // side, so the kill returns 2, not 1.
  WebRequest::ScriptNeverCompletes(settings.statusCodeUrl);
  C::CheckNetworkAndroid(Recorder());
  C::CheckNetworkAndroid(Recorder());
  EXPECT_EQ(Engine::RoutineScheduler::KillCoroutines("net_check_android"), 2);
  driver.Step(3, 1.0 / 60);
  EXPECT_TRUE(reports.empty());
}

}  // namespace
