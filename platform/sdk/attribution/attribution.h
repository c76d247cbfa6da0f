// Attribution service stand-in: ad-revenue records, appended as JSON lines to "attribution_ad_revenue.jsonl" in
// the persistent-data directory and kept in memory for tests. TrackAdRevenue may be called from any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Sdk {

// One ad-revenue record for a source (for example a mediation SDK); strings may be absent.
class AdRevenue {
public:
  explicit AdRevenue(std::string source) : source_(std::move(source)) {}
  void SetRevenue(double amount, std::string currency) {
    revenue_ = amount;
    currency_ = std::move(currency);
  }
  void SetAdRevenueNetwork(std::optional<std::string> network) { network_ = std::move(network); }
  void SetAdRevenuePlacement(std::optional<std::string> placement) { placement_ = std::move(placement); }
  void SetAdRevenueUnit(std::optional<std::string> unit) { unit_ = std::move(unit); }

  const std::string& Source() const noexcept { return source_; }
  std::optional<double> Revenue() const noexcept { return revenue_; }
  const std::optional<std::string>& Currency() const noexcept { return currency_; }
  const std::optional<std::string>& AdRevenueNetwork() const noexcept { return network_; }
  const std::optional<std::string>& AdRevenuePlacement() const noexcept { return placement_; }
  const std::optional<std::string>& AdRevenueUnit() const noexcept { return unit_; }

private:
  std::string source_;
  std::optional<double> revenue_;
  std::optional<std::string> currency_;
  std::optional<std::string> network_;
  std::optional<std::string> placement_;
  std::optional<std::string> unit_;
};

class Attribution {
public:
  // Records the ad revenue (thread-safe).
  static void TrackAdRevenue(const AdRevenue& record);
};

class AttributionTesting {
public:
  static std::vector<AdRevenue> RecordedAdRevenue();
  static void ClearRecorded();
  // Whether records are appended to the file (on by default).
  static void SetWriteToFile(bool write);
  // "<persistent data>/attribution_ad_revenue.jsonl"
  static std::string RecordsFilePath();
  static void Reset();
};

}  // namespace Sdk
