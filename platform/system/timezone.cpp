// Local time zone services: the process's zone through the C library, fixed offsets, and the lookup of a local
// wall time's offset across daylight-saving changes.
#include "platform/system/timezone.h"

#include <algorithm>
#include <ctime>
#include <mutex>

#include "platform/system/datetime.h"

namespace System {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

int64_t ClampTicks(int64_t ticks) { return std::clamp<int64_t>(ticks, DateTime::MinTicks, DateTime::MaxTicks); }

class FixedZone final : public TimeZoneInfo {
public:
  FixedZone(TimeSpan offset, std::string id) : offset_(offset), id_(std::move(id)) {}
  std::string Id() const override { return id_; }
  TimeSpan GetUtcOffsetFromUtc(int64_t, bool* isDst) const override {
    if (isDst) *isDst = false;
    return offset_;
  }

private:
  TimeSpan offset_;
  std::string id_;
};

// Reads the C library's zone rules (TZ variable or /etc/localtime, tz database) through localtime_r.
class ProcessZone final : public TimeZoneInfo {
public:
  ProcessZone() { tzset(); }
  std::string Id() const override {
    const char* tz = std::getenv("TZ");
    return tz ? tz : "Local";
  }
  TimeSpan GetUtcOffsetFromUtc(int64_t utcTicks, bool* isDst) const override {
    int64_t delta = utcTicks - kUnixEpochTicks;
    int64_t seconds = delta / TimeSpan::TicksPerSecond;
    if (delta % TimeSpan::TicksPerSecond < 0) --seconds;  // floor, so an instant just before a change stays before
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
      if (isDst) *isDst = false;
      return TimeSpan::Zero();
    }
    if (isDst) *isDst = local.tm_isdst > 0;
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
  }
};

struct LocalState {
  std::mutex mutex;
  std::shared_ptr<const TimeZoneInfo> installed;
};

LocalState& State() {
  static LocalState state;
  return state;
}

}  // namespace

LocalTimeInfo TimeZoneInfo::GetUtcOffsetForLocal(int64_t localTicks, bool preferDaylight) const {
  // A wall time's offset is one of the offsets in effect a day before or after it; an offset fits when the UTC
  // instant it gives has that offset again. Two fitting offsets mean a repeated time, none a skipped one.
  bool dstBefore = false, dstAfter = false;
  TimeSpan before = GetUtcOffsetFromUtc(ClampTicks(localTicks - TimeSpan::TicksPerDay), &dstBefore);
  TimeSpan after = GetUtcOffsetFromUtc(ClampTicks(localTicks + TimeSpan::TicksPerDay), &dstAfter);
  auto fits = [&](TimeSpan offset) {
    return GetUtcOffsetFromUtc(ClampTicks(localTicks - offset.Ticks())) == offset;
  };
  LocalTimeInfo info;
  bool beforeFits = fits(before);
  bool afterFits = fits(after);
  if (before == after || (beforeFits && !afterFits)) {
    info.offset = before;
  } else if (afterFits && !beforeFits) {
    info.offset = after;
  } else if (beforeFits && afterFits) {
    info.isAmbiguous = true;
    // The daylight side is the one the zone marks as daylight time; without marks, the earlier offset.
    bool afterIsDaylight = dstAfter && !dstBefore;
    info.daylightOffset = afterIsDaylight ? after : before;
    info.standardOffset = afterIsDaylight ? before : after;
    info.offset = preferDaylight ? info.daylightOffset : info.standardOffset;
  } else {
    info.isInvalid = true;
    info.offset = before;
  }
  return info;
}

std::shared_ptr<const TimeZoneInfo> TimeZoneInfo::Local() {
  LocalState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.installed) state.installed = std::make_shared<ProcessZone>();
  return state.installed;
}

void TimeZoneInfo::SetLocal(std::shared_ptr<const TimeZoneInfo> zone) {
  LocalState& state = State();
  std::lock_guard lock(state.mutex);
  state.installed = std::move(zone);
}

std::shared_ptr<const TimeZoneInfo> TimeZoneInfo::Utc() {
  static const std::shared_ptr<const TimeZoneInfo> utc = std::make_shared<FixedZone>(TimeSpan::Zero(), "UTC");
  return utc;
}

std::shared_ptr<const TimeZoneInfo> TimeZoneInfo::CreateFixed(TimeSpan offset, std::string id) {
  return std::make_shared<FixedZone>(offset, std::move(id));
}

std::shared_ptr<const TimeZoneInfo> TimeZoneInfo::System() { return std::make_shared<ProcessZone>(); }

LocalTimeZoneScope::LocalTimeZoneScope(std::shared_ptr<const TimeZoneInfo> zone) : saved_(TimeZoneInfo::Local()) {
  TimeZoneInfo::SetLocal(std::move(zone));
}

LocalTimeZoneScope::~LocalTimeZoneScope() { TimeZoneInfo::SetLocal(std::move(saved_)); }

}  // namespace System
