// Analytics service stand-in: events with typed parameters appended as JSON lines to "analytics_events.jsonl" in
// the persistent-data directory, a dependency check whose result arrives in a later frame, and test controls.
// LogEvent may be called from any thread (the ad SDK's callbacks log from theirs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/async/task.h"

namespace Sdk {

// Outcome of the dependency check; only Available lets the services start.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The status's name as the log shows it ("Available", "UnavailableOther", ...).
std::string DependencyStatusName(DependencyStatus status);

// One event parameter: a name and an integer, floating-point or text value (text may be absent: recorded as null).
class Parameter {
public:
  using Value = std::variant<std::int64_t, double, std::optional<std::string>>;

  Parameter(std::string name, std::int64_t value) : name_(std::move(name)), value_(value) {}
  Parameter(std::string name, int value) : name_(std::move(name)), value_(static_cast<std::int64_t>(value)) {}
  Parameter(std::string name, long long value) : name_(std::move(name)), value_(static_cast<std::int64_t>(value)) {}
  Parameter(std::string name, double value) : name_(std::move(name)), value_(value) {}
  Parameter(std::string name, std::string value) : name_(std::move(name)), value_(std::optional<std::string>(std::move(value))) {}
  Parameter(std::string name, const char* value)
      : name_(std::move(name)), value_(value ? std::optional<std::string>(value) : std::nullopt) {}
  Parameter(std::string name, std::optional<std::string> value) : name_(std::move(name)), value_(std::move(value)) {}

  const std::string& Name() const noexcept { return name_; }
  const Value& GetValue() const noexcept { return value_; }

  // Typed reads for tests; nullopt when the value has another type.
  std::optional<std::int64_t> AsLong() const;
  std::optional<double> AsDouble() const;
  std::optional<std::string> AsString() const;  // nullopt also for an absent text
  bool IsAbsentText() const;

  bool operator==(const Parameter& other) const = default;

private:
  std::string name_;
  Value value_;
};

// An event as the service received it.
struct RecordedEvent {
  std::string name;
  std::vector<Parameter> parameters;

  // The parameter of that name, or none.
  const Parameter* Find(std::string_view parameterName) const;
};

class FirebaseApp {
public:
  // Checks (and would repair) the services' dependencies. The task completes on the main thread, some frames
  // later (AnalyticsTesting::SetDependencyDelayFrames), with the scripted status (Available by default).
  static Engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();
};

class FirebaseAnalytics {
public:
  // Predefined event and parameter names.
  static constexpr const char* EventLogin = "login";
  static constexpr const char* ParameterLevel = "level";

  // Collection on by default; while off, events are dropped.
  static void SetAnalyticsCollectionEnabled(bool enabled);

  // Sends one event. Thread-safe. Raises System::ArgumentException for an empty name, and whatever failure a test
  // scripted with AnalyticsTesting::FailNextLogEvent.
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
  static void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value);
  static void LogEvent(const std::string& name, const std::string& parameterName, double value);
  static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);
};

// Controls and records for tests (and for the desktop build's diagnostics).
class AnalyticsTesting {
public:
  static void SetDependencyStatus(DependencyStatus status);
  // Frames before the dependency check completes (0: at the next main-queue drain, never inside the call).
  static void SetDependencyDelayFrames(int frames);
  // The next LogEvent (any thread) raises System::InvalidOperationException with this message.
  static void FailNextLogEvent(const std::string& message);

  static bool CollectionEnabled();
  static int DependencyChecks();  // how many checks were requested
  // Events received (while collection was on), in order.
  static std::vector<RecordedEvent> RecordedEvents();
  static std::vector<std::string> RecordedEventNames();
  static void ClearRecordedEvents();
  // Whether received events are appended to the file (on by default).
  static void SetWriteToFile(bool write);
  // "<persistent data>/analytics_events.jsonl"
  static std::string EventsFilePath();

  // Back to the defaults: Available, no delay, collection on, nothing recorded, no scripted failure.
  static void Reset();
};

}  // namespace Sdk
