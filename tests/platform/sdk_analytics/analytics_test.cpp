// The analytics stand-in: typed parameters kept in order in memory and in the JSON-lines file, calls from many
// threads, the collection switch, scripted failures and the dependency check's later completion.
#include <fstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk_fixture.h"
#include "platform/system/exceptions.h"

using namespace Sdk;

namespace {
// Checks the analytics recorder through two views of the same events: the list in memory and the
// JSON-lines file, which ReadLines parses one line at a time. A torn or merged line makes the
// parser throw, so reading the file also proves that its lines are whole; a file that cannot be
// opened reads as no lines. The recorder is process-wide and is reset by the shared fixture around
// each test. The dependency check is a task, so its test steps frames until the task completes.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  return lines;
}
}  // namespace

using AnalyticsTest = SdkTest;

TEST_F(AnalyticsTest, EventKeepsTypedParametersInOrderInMemoryAndInTheFile) {
  FirebaseAnalytics::LogEvent("ad_impression", {Parameter("value", 0.25), Parameter("ad_platform", "AppLovin"),
                                                Parameter("count", std::int64_t{7}),
                                                Parameter("ad_source", std::optional<std::string>())});
  FirebaseAnalytics::LogEvent(FirebaseAnalytics::EventLogin);

  auto events = AnalyticsTesting::RecordedEvents();
  // The size checks are fatal because the indexing that follows would run past the end of a
  // shorter list.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "ad_impression");
  ASSERT_EQ(events[0].parameters.size(), 4u);
  EXPECT_EQ(events[0].parameters[0].AsDouble(), 0.25);
  EXPECT_EQ(events[0].parameters[1].AsString(), "AppLovin");
  EXPECT_EQ(events[0].parameters[2].AsLong(), 7);
  EXPECT_FALSE(events[0].parameters[2].AsDouble()) << "an integer stays an integer";
  // An absent text is not dropped: it keeps its place as the fourth parameter, marked absent in
  // memory and written as null in the file.
  EXPECT_TRUE(events[0].parameters[3].IsAbsentText());
  EXPECT_EQ(events[1].name, "login");

  auto lines = ReadLines(AnalyticsTesting::EventsFilePath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "ad_impression");
  const auto& parameters = lines[0]["parameters"];
  ASSERT_EQ(parameters.size(), 4u);
  EXPECT_EQ(parameters[0]["name"], "value");
  // The number types must survive in the file as well: 0.25 is written as a float and 7 as an
  // integer.
  EXPECT_TRUE(parameters[0]["value"].is_number_float());
  EXPECT_EQ(parameters[1]["value"], "AppLovin");
  EXPECT_TRUE(parameters[2]["value"].is_number_integer());
  EXPECT_TRUE(parameters[3]["value"].is_null());
  EXPECT_TRUE(lines[1]["parameters"].empty());
}

TEST_F(AnalyticsTest, EventsFromManyThreadsAreAllRecordedAsWholeLines) {
  constexpr int kThreads = 4, kEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // Each call sends a value of its own, up to 3 * 1000 + 49 = 3049, though only the counts are
      // compared: 4 * 50 = 200 in both views.
      for (int i = 0; i < kEach; ++i) FirebaseAnalytics::LogEvent("e", "n", std::int64_t{t * 1000 + i});
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(AnalyticsTesting::RecordedEvents().size(), std::size_t{kThreads * kEach});
  EXPECT_EQ(ReadLines(AnalyticsTesting::EventsFilePath()).size(), std::size_t{kThreads * kEach});
}

TEST_F(AnalyticsTest, CollectionOffDropsEventsAndScriptedFailureRaisesOnce) {
  FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
  // Discarded, not held back: the final list of names shows that it does not reappear once
  // collection is on again.
  FirebaseAnalytics::LogEvent("dropped");
  EXPECT_TRUE(AnalyticsTesting::RecordedEvents().empty());
  FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);

  // The script is spent on one call. That call throws and its event is not recorded, while the
  // next one goes through, so only the second name remains.
  AnalyticsTesting::FailNextLogEvent("service down");
  try {
    FirebaseAnalytics::LogEvent("first");
    FAIL() << "expected the scripted failure";
  } catch (const System::InvalidOperationException& error) {
    EXPECT_EQ(error.Message(), "service down");
  }
  FirebaseAnalytics::LogEvent("second");
  EXPECT_EQ(AnalyticsTesting::RecordedEventNames(), std::vector<std::string>{"second"});
  EXPECT_THROW(FirebaseAnalytics::LogEvent(""), System::ArgumentException);
}

TEST_F(AnalyticsTest, DependencyCheckCompletesOnTheMainThreadAfterTheScriptedDelay) {
  struct Case { DependencyStatus status; int frames; };
  for (Case c : {Case{DependencyStatus::Available, 0}, Case{DependencyStatus::UnavailableMissing, 3}}) {
    AnalyticsTesting::SetDependencyStatus(c.status);
    AnalyticsTesting::SetDependencyDelayFrames(c.frames);
    auto task = FirebaseApp::CheckAndFixDependenciesAsync();
    EXPECT_FALSE(task.IsCompleted()) << "never inside the call";
    int frames = 0;
    // The limit of 10 frames turns a task that never completes into a failed assertion instead of
    // a hang.
    while (!task.IsCompleted() && frames < 10) { Step(); ++frames; }
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // A missing dependency is an ordinary result of a successful task, not a fault, so callers
    // have to look at the status.
    EXPECT_EQ(task.Result(), c.status);
    // A delay of 0 still costs one frame, because the task never completes inside the call: 0
    // gives 1 frame and 3 gives 3.
    EXPECT_EQ(frames, std::max(1, c.frames));
  }
  EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}
