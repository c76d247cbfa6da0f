// The remote-configuration stand-in: defaults as text, fetch outcomes, activation after the caller's reads, the
// active values carried to the next run, damaged files, integer reads.
#include <fstream>

#include "sdk_fixture.h"

using namespace Sdk;


// Follows configuration values from the server file through fetch and activation to the reads,
// with the defaults underneath. A fetch alone changes no read; activation makes the fetched set
// current and saves it, and Restart then plays the next run over the same folder. These operations
// are tasks that finish in later frames, so the tests read once right after a call and again after
// PumpUntilDone. The shared fixture supplies the frames, the data folder and the captured log.
class RemoteConfigTest : public SdkTest {
protected:
  // Runs at most 10 frames, so a stuck task fails the test instead of hanging it. The fatal
  // assertion leaves only this helper, and the calling test carries on. Faulted and cancelled
  // tasks count as completed too, so callers check the outcome themselves.
  template <class T>
  void PumpUntilDone(const Engine::Task<T>& task) {
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Step();
    ASSERT_TRUE(task.IsCompleted());
  }
};

TEST_F(RemoteConfigTest, DefaultsReadAsTextUntilSomethingIsActivated) {
  auto set = FirebaseRemoteConfig::SetDefaultsAsync({{"A", std::int64_t{5}}, {"B", 2.5}, {"C", true}, {"D", std::string("x")}});
  // The defaults can be read as soon as the call returns; only the task finishes later. The reads
  // below therefore come before any frame is run.
  EXPECT_FALSE(set.IsCompleted());
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("A").StringValue(), "5");
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("A").Source(), ValueSource::DefaultValue);
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("B").StringValue(), "2.5");
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("C").StringValue(), "true");
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("D").StringValue(), "x");
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("missing").StringValue(), "");
  // The source tells a key that is not known at all from one that has a default.
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("missing").Source(), ValueSource::StaticValue);
  PumpUntilDone(set);
  EXPECT_TRUE(set.IsCompletedSuccessfully());
}

TEST_F(RemoteConfigTest, ActivationChangesNothingBeforeItCompletesAndPersistsToTheNextRun) {
  // The server says 9 and the default says 5, so each read below shows which set answered it.
  RemoteConfigTesting::WriteServerValues({{"A", "9"}});
  FirebaseRemoteConfig::SetDefaultsAsync({{"A", std::int64_t{5}}});
  auto fetch = FirebaseRemoteConfig::FetchAsync(System::TimeSpan::Zero());
  EXPECT_EQ(FirebaseRemoteConfig::Info().LastFetchStatus, LastFetchStatus::Pending);
  PumpUntilDone(fetch);
  EXPECT_TRUE(fetch.IsCompletedSuccessfully());
  EXPECT_EQ(FirebaseRemoteConfig::Info().LastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(RemoteConfigTesting::LastCacheExpiration(), System::TimeSpan::Zero());
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("A").StringValue(), "5") << "fetched, not yet active";

  auto activate = FirebaseRemoteConfig::ActivateAsync();
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("A").StringValue(), "5") << "reads right after the request see the old set";
  PumpUntilDone(activate);
  EXPECT_TRUE(activate.Result());
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("A").StringValue(), "9");
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("A").Source(), ValueSource::RemoteValue);
  // Saving the active set must not leave a temporary file next to it.
  EXPECT_FALSE(std::filesystem::exists(RemoteConfigTesting::ActiveFilePath() + ".tmp"));

  // No fetch follows this restart, so the 9 can come only from the saved active set, which wins
  // over the default of 5.
  RemoteConfigTesting::Restart();
  FirebaseRemoteConfig::SetDefaultsAsync({{"A", std::int64_t{5}}});
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("A").StringValue(), "9") << "the next run starts with the activated set";

  // Activating the same values again reports no change.
  auto fetchAgain = FirebaseRemoteConfig::FetchAsync(System::TimeSpan::Zero());
  PumpUntilDone(fetchAgain);
  auto again = FirebaseRemoteConfig::ActivateAsync();
  PumpUntilDone(again);
  // The result says whether the active set changed, not whether activation worked: 9 replaced by 9
  // gives false.
  EXPECT_FALSE(again.Result());
}

TEST_F(RemoteConfigTest, FailedCancelledAndDamagedFetchesLeaveTheActiveSetAlone) {
  struct Case { FetchOutcome outcome; const char* serverText; Engine::TaskStatus status; };
  // Two rows script the outcome itself. The other two deliver text that cannot be used: one is not
  // JSON, the other is valid JSON but an array instead of an object. Cancelling shows only in the
  // task's status; the last fetch status is Failure for all four.
  for (Case c : {Case{FetchOutcome::Failure, nullptr, Engine::TaskStatus::Faulted},
                 Case{FetchOutcome::Canceled, nullptr, Engine::TaskStatus::Canceled},
                 Case{FetchOutcome::Success, "{ not json", Engine::TaskStatus::Faulted},
                 Case{FetchOutcome::Success, "[1, 2]", Engine::TaskStatus::Faulted}}) {
    RemoteConfigTesting::Restart();
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the fetch reads it.
    if (c.serverText) std::ofstream(RemoteConfigTesting::ServerFilePath()) << c.serverText;
    RemoteConfigTesting::SetFetchOutcome(c.outcome);
    FirebaseRemoteConfig::SetDefaultsAsync({{"A", std::int64_t{5}}});
    auto fetch = FirebaseRemoteConfig::FetchAsync(System::TimeSpan::Zero());
    PumpUntilDone(fetch);
    EXPECT_EQ(fetch.Status(), c.status);
    EXPECT_EQ(FirebaseRemoteConfig::Info().LastFetchStatus, LastFetchStatus::Failure);
    auto activate = FirebaseRemoteConfig::ActivateAsync();
    PumpUntilDone(activate);
    // Activation with nothing usable fetched still completes and reports no change, so a caller
    // can go on with the defaults.
    EXPECT_FALSE(activate.Result());
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("A").StringValue(), "5");
  }
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "remote_config.json is damaged"));
}

TEST_F(RemoteConfigTest, MissingServerFileIsAnEmptySuccessAndDamagedActiveFileIsIgnored) {
  // No server file has been written in this test. That counts as an empty set, unlike a file with
  // damaged text, which faults the fetch.
  auto fetch = FirebaseRemoteConfig::FetchAsync(System::TimeSpan::Zero());
  PumpUntilDone(fetch);
  EXPECT_TRUE(fetch.IsCompletedSuccessfully());

  // Written before the restart because a new run is what picks up the saved active set. The damage
  // is logged and the default is used.
  std::ofstream(RemoteConfigTesting::ActiveFilePath()) << "garbage";
  RemoteConfigTesting::Restart();
  FirebaseRemoteConfig::SetDefaultsAsync({{"A", std::int64_t{5}}});
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("A").StringValue(), "5");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "remote_config_active.json is damaged"));
}

TEST_F(RemoteConfigTest, ServerNumbersAndTextsBecomeTextAndLongValueReadsWholeNumbersOnly) {
  std::ofstream(RemoteConfigTesting::ServerFilePath()) << R"({"i": 12, "f": 1.5, "s": " -7 ", "b": true, "x": "12abc"})";
  auto fetch = FirebaseRemoteConfig::FetchAsync(System::TimeSpan::Zero());
  PumpUntilDone(fetch);
  auto activate = FirebaseRemoteConfig::ActivateAsync();
  PumpUntilDone(activate);
  struct Row { const char* key; const char* text; std::optional<std::int64_t> number; };
  // LongValue accepts spaces around the number, so the third row reads as -7 while its text keeps
  // the spaces. It refuses fractions, words and trailing characters, so 12abc gives no number
  // instead of 12.
  for (Row row : {Row{"i", "12", 12}, Row{"f", "1.5", std::nullopt}, Row{"s", " -7 ", -7},
                  Row{"b", "true", std::nullopt}, Row{"x", "12abc", std::nullopt}}) {
    auto value = FirebaseRemoteConfig::GetValue(row.key);
    EXPECT_EQ(value.StringValue(), row.text) << row.key;
    EXPECT_EQ(value.LongValue(), row.number) << row.key;
  }
  // Twenty nines exceed the 64-bit maximum of about 9.2e18, and the read gives no number instead
  // of a clamped or wrapped one.
  EXPECT_FALSE(ConfigValue("99999999999999999999", ValueSource::RemoteValue).LongValue()) << "overflow";
}
