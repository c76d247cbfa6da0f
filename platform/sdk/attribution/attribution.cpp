// The attribution stand-in: one lock guards the in-memory records and the file appends.
#include "platform/sdk/attribution/attribution.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/device/application.h"
#include "platform/log/debug.h"

namespace Sdk {
namespace {

// Records ad revenue in a mutex-guarded list and, unless switched off, as one JSON line per
// record. TrackAdRevenue holds the lock across both steps, so the file lines keep the order of the
// list. The test controls read and change the same state.
struct State {
  std::mutex lock;
  std::vector<AdRevenue> records;
  bool writeToFile = true;
};

State& Shared() {
  static State state;
  return state;
}

nlohmann::json OptionalText(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

void Attribution::TrackAdRevenue(const AdRevenue& record) {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  state.records.push_back(record);
  // The record is already in memory here, so switching the file off or failing to open it loses
  // only the line on disk.
  if (!state.writeToFile) return;
  // Each key is written even when its value is absent, as null, so all lines have the same shape.
  nlohmann::json line = {
      {"source", record.Source()},
      {"revenue", record.Revenue() ? nlohmann::json(*record.Revenue()) : nlohmann::json(nullptr)},
      {"currency", OptionalText(record.Currency())},
      {"network", OptionalText(record.AdRevenueNetwork())},
      {"placement", OptionalText(record.AdRevenuePlacement())},
      {"unit", OptionalText(record.AdRevenueUnit())},
  };
  std::ofstream out(AttributionTesting::RecordsFilePath(), std::ios::binary | std::ios::app);
  if (!out) {
    Engine::Debug::LogWarning("Attribution: cannot append to " + AttributionTesting::RecordsFilePath());
    return;
  }
  // Invalid UTF-8 from a network name must not throw out of a callback thread.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

std::vector<AdRevenue> AttributionTesting::RecordedAdRevenue() {
  std::lock_guard guard(Shared().lock);
  return Shared().records;
}

void AttributionTesting::ClearRecorded() {
  std::lock_guard guard(Shared().lock);
  Shared().records.clear();
}

void AttributionTesting::SetWriteToFile(bool write) {
  std::lock_guard guard(Shared().lock);
  Shared().writeToFile = write;
}

// Must not take the lock: TrackAdRevenue calls this while holding it, and the mutex is not
// recursive.
std::string AttributionTesting::RecordsFilePath() {
  return (std::filesystem::path(Engine::Application::persistentDataPath()) / "attribution_ad_revenue.jsonl").string();
}

void AttributionTesting::Reset() {
  std::lock_guard guard(Shared().lock);
  Shared().records.clear();
  Shared().writeToFile = true;
}

}  // namespace Sdk
