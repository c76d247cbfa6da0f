// Analytics stand-in: records events in memory and appends them to a JSON-lines file, under one lock.
#include "platform/sdk/analytics/analytics.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/async/async_runtime.h"
#include "platform/async/async_tasks.h"
#include "platform/device/application.h"
#include "platform/log/debug.h"
#include "platform/system/culture.h"
#include "platform/system/datetime.h"
#include "platform/system/exceptions.h"

namespace Sdk {
namespace {

// Keeps logged analytics events in one mutex-guarded state object that the logging calls, the
// dependency check and the test controls share. The LogEvent overloads all end in Record, which
// validates the name, raises a scripted failure if one is waiting, drops the event while
// collection is off, then writes it to the file and stores it. The dependency check copies its
// scripted answer under the lock and completes a task with it later. The mutex is not recursive,
// so code that runs with it held must not call a function that locks it again.
struct AnalyticsState {
  std::mutex mutex;
  DependencyStatus status = DependencyStatus::Available;
  int delayFrames = 0;
  bool collectionEnabled = true;
  bool writeToFile = true;
  bool fileErrorReported = false;
  int dependencyChecks = 0;
  std::optional<std::string> nextFailure;
  std::vector<RecordedEvent> events;
};

// A function-local static is built on first use, and C++ makes that construction thread-safe, so
// the first event may come from any thread.
AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

// Reads no analytics state and takes no lock, which lets AppendToFile call it while Record holds
// the mutex.
std::string EventsPath() {
  return (std::filesystem::path(Engine::Application::persistentDataPath()) / "analytics_events.jsonl").string();
}

// Tries the integer alternative before the floating-point one, so an integer stays an integer in
// the JSON. What remains is text, where an absent string becomes null and an empty one stays "".
nlohmann::json ValueToJson(const Parameter::Value& value) {
  if (auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (auto* real = std::get_if<double>(&value)) return *real;
  const auto& text = std::get<std::optional<std::string>>(value);
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// Called with the lock held.
void AppendToFile(AnalyticsState& state, const RecordedEvent& event) {
  nlohmann::json line;
  // The time is taken when the line is written. The invariant culture keeps the digits and
  // separators the same on every device locale.
  line["time"] = System::DateTime::UtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'", System::CultureInfo::InvariantCulture());
  line["name"] = event.name;
  line["parameters"] = nlohmann::json::array();
  for (const auto& parameter : event.parameters)
    line["parameters"].push_back({{"name", parameter.Name()}, {"value", ValueToJson(parameter.GetValue())}});
  // Opened and closed for each event, so a finished line does not wait in a buffer for later
  // events, and a changed data directory takes effect at the next event.
  std::ofstream out(EventsPath(), std::ios::app | std::ios::binary);
  // The replace handler swaps invalid UTF-8 for a replacement character; the default handler would
  // throw out of LogEvent.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Tested after the write, so it covers a failed open as well as a failed write. The flag limits
  // the log to one error until Reset clears it.
  if (!out && !state.fileErrorReported) {
    state.fileErrorReported = true;
    Engine::Debug::LogError("Analytics: cannot append to " + EventsPath());
  }
}

// The name is checked before the lock is taken and before the scripted failure is looked at, so an
// empty name does not use that failure up.
void Record(const std::string& name, std::vector<Parameter> parameters) {
  if (name.empty()) throw System::ArgumentException("The event name must not be empty.", "name");
  AnalyticsState& state = State();
  std::lock_guard lock(state.mutex);
  // Comes before the collection check, so a scripted failure is raised even while collection is
  // off. It is cleared before the throw and therefore hits one call only.
  if (state.nextFailure) {
    std::string message = *state.nextFailure;
    state.nextFailure.reset();
    throw System::InvalidOperationException(message);
  }
  if (!state.collectionEnabled) return;
  RecordedEvent event{name, std::move(parameters)};
  // The file append must come first, because the next line moves the event away.
  if (state.writeToFile) AppendToFile(state, event);
  state.events.push_back(std::move(event));
}

}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

std::optional<std::int64_t> Parameter::AsLong() const {
  if (auto* number = std::get_if<std::int64_t>(&value_)) return *number;
  return std::nullopt;
}

std::optional<double> Parameter::AsDouble() const {
  if (auto* real = std::get_if<double>(&value_)) return *real;
  return std::nullopt;
}

std::optional<std::string> Parameter::AsString() const {
  if (auto* text = std::get_if<std::optional<std::string>>(&value_)) return *text;
  return std::nullopt;
}

bool Parameter::IsAbsentText() const {
  auto* text = std::get_if<std::optional<std::string>>(&value_);
  return text && !text->has_value();
}

const Parameter* RecordedEvent::Find(std::string_view parameterName) const {
  for (const auto& parameter : parameters)
    if (parameter.Name() == parameterName) return &parameter;
  return nullptr;
}

// Counts the check and copies the scripted status and delay at the call, so later changes to them
// affect only later checks. The lock is released before any async work is started.
Engine::Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
  DependencyStatus status;
  int frames;
  {
    AnalyticsState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.dependencyChecks;
    status = state.status;
    frames = state.delayFrames;
  }
  Engine::CompletionSource<DependencyStatus> source;
  Engine::AsyncRuntime::EnsureInstalled();
  if (frames <= 0) {
    // Even without a delay the result is posted rather than set here, so a caller can attach its
    // continuation before the task completes.
    Engine::Detail::Post(Engine::Detail::ResumeContext::Main, [source, status]() mutable { source.TrySetResult(status); });
  } else {
    Engine::Task<void> wait = Engine::Async::DelayFrame(frames);
    // A wait that ends in cancellation or failure cancels the returned task, so awaiting code is
    // not left hanging.
    wait.ContinueOnMainThread([source, status](const Engine::Task<void>& done) mutable {
      if (done.IsCompletedSuccessfully()) source.TrySetResult(status); else source.TrySetCanceled();
    });
  }
  return source.GetTask();
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  AnalyticsState& state = State();
  std::lock_guard lock(state.mutex);
  state.collectionEnabled = enabled;
}

void FirebaseAnalytics::LogEvent(const std::string& name) { Record(name, {}); }

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  Record(name, parameters);
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) {
  Record(name, {Parameter(parameterName, value)});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, double value) {
  Record(name, {Parameter(parameterName, value)});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  Record(name, {Parameter(parameterName, value)});
}

void AnalyticsTesting::SetDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(State().mutex);
  State().status = status;
}

void AnalyticsTesting::SetDependencyDelayFrames(int frames) {
  std::lock_guard lock(State().mutex);
  State().delayFrames = frames;
}

void AnalyticsTesting::FailNextLogEvent(const std::string& message) {
  std::lock_guard lock(State().mutex);
  State().nextFailure = message;
}

bool AnalyticsTesting::CollectionEnabled() {
  std::lock_guard lock(State().mutex);
  return State().collectionEnabled;
}

int AnalyticsTesting::DependencyChecks() {
  std::lock_guard lock(State().mutex);
  return State().dependencyChecks;
}

// Returns a copy made while the lock is held, so the caller can walk it while other threads go on
// logging.
std::vector<RecordedEvent> AnalyticsTesting::RecordedEvents() {
  std::lock_guard lock(State().mutex);
  return State().events;
}

std::vector<std::string> AnalyticsTesting::RecordedEventNames() {
  std::lock_guard lock(State().mutex);
  std::vector<std::string> names;
  for (const auto& event : State().events) names.push_back(event.name);
  return names;
}

void AnalyticsTesting::ClearRecordedEvents() {
  std::lock_guard lock(State().mutex);
  State().events.clear();
}

void AnalyticsTesting::SetWriteToFile(bool write) {
  std::lock_guard lock(State().mutex);
  State().writeToFile = write;
}

std::string AnalyticsTesting::EventsFilePath() { return EventsPath(); }

// Restores the in-memory state only; lines already in the events file stay there.
void AnalyticsTesting::Reset() {
  AnalyticsState& state = State();
  std::lock_guard lock(state.mutex);
  state.status = DependencyStatus::Available;
  state.delayFrames = 0;
  state.collectionEnabled = true;
  state.writeToFile = true;
  state.fileErrorReported = false;
  state.dependencyChecks = 0;
  state.nextFailure.reset();
  state.events.clear();
}

}  // namespace Sdk
