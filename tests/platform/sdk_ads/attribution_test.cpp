// The attribution stand-in: records from several threads, each appended as one JSON line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/device/application.h"
#include "platform/sdk/attribution/attribution.h"
#include "support/test_data_dir.h"

namespace {

// Four threads record 25 ad revenues each through the shared attribution recorder, and the same
// 100 records are then checked twice: in memory, and in the file, where each line has to parse as
// JSON by itself. The recorder is global state, so it is reset before the threads start and again
// at the end.
TEST(AttributionTest, RecordsFromManyThreadsAreKeptAndWrittenAsJsonLines) {
  const TestDataDir data("attribution");
  Sdk::AttributionTesting::Reset();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 25; ++i) {
        Sdk::AdRevenue record("applovin_max_sdk");
        record.SetRevenue(0.001 * (t + 1), "USD");
        record.SetAdRevenueNetwork(std::string("net-") + std::to_string(t));
        // An absent unit must still be written, as a JSON null, which the check on each line reads
        // back.
        record.SetAdRevenueUnit(std::nullopt);
        Sdk::Attribution::TrackAdRevenue(record);
      }
    });
  // Joining first means no thread is still recording when the list and the file are read.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(Sdk::AttributionTesting::RecordedAdRevenue().size(), 100u);

  std::ifstream in(Sdk::AttributionTesting::RecordsFilePath());
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    const nlohmann::json json = nlohmann::json::parse(line);
    EXPECT_EQ(json["source"], "applovin_max_sdk");
    EXPECT_EQ(json["currency"], "USD");
    EXPECT_TRUE(json["unit"].is_null());
    ++lines;
  }
  EXPECT_EQ(lines, 100);
  Sdk::AttributionTesting::Reset();
}

}  // namespace
