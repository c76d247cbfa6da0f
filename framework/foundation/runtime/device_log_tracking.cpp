// Collecting the run's error lines and the quit-time cleanup and write of the log folders.
#include "framework/foundation/runtime/device_log_tracking.h"

#include <filesystem>
#include <vector>

#include "framework/foundation/runtime/runtime_helper.h"
#include "framework/foundation/storage/file_helpers.h"
#include "platform/device/application.h"
#include "platform/system/culture.h"
#include "platform/system/datetime.h"
#include "platform/system/exceptions.h"
#include "platform/system/timespan.h"

namespace Zelvane {
namespace {

constexpr const char* kNewLine = "\n";

// Shared by the static methods below: Init arms it, OnHandleLogReceived appends to it, and
// WriteLocalLog reads it at quit. No lock guards it, so access belongs on one thread.
struct State {
  bool isInitialized = false;
  std::string sessionLogError;  // no cap: the whole run's error lines
};

// The function-local static is built on first use, so no start-up order between source files
// matters.
State& S() {
  static State state;
  return state;
}

}  // namespace

void DeviceLogTracking::Init() {
  State& state = S();
  // A repeated call stops here, so lines already collected are not cleared.
  if (state.isInitialized) return;
  state.isInitialized = true;
  state.sessionLogError.clear();
  // Errors of the start-up before this point (the store, the assets) belong to the run too.
  for (const Engine::CapturedLog& line : Engine::Debug::TakeStartupErrors())
    OnHandleLogReceived(line.message, line.stackTrace, line.type);
  Engine::LogMessageEvent& received = Engine::Debug::LogMessageReceived();
  // Removing before adding keeps a handler that is already subscribed from being added twice,
  // which would store every error twice.
  received.Remove(&DeviceLogTracking::OnHandleLogReceived);
  received.Add(&DeviceLogTracking::OnHandleLogReceived);
  RuntimeHelper::AddQuitCallback(&DeviceLogTracking::OnApplicationQuit);
}

void DeviceLogTracking::ResetForTests() {
  Engine::Debug::LogMessageReceived().Remove(&DeviceLogTracking::OnHandleLogReceived);
  RuntimeHelper::RemoveQuitCallback(&DeviceLogTracking::OnApplicationQuit);
  // This also clears isInitialized, so a later Init subscribes again.
  S() = State{};
  Engine::Debug::RestartStartupErrors();
}

void DeviceLogTracking::OnHandleLogReceived(const std::string& log, const std::string& stacktrace,
                                            Engine::LogType type) {
  // The start-up lines replayed by Init pass through this filter too.
  if (type != Engine::LogType::Error && type != Engine::LogType::Exception) return;
  std::string& buffer = S().sessionLogError;
  // Message "A" with trace "B" is stored as "A\nB\n"; an empty trace leaves a blank line.
  buffer += log;
  buffer += kNewLine;
  buffer += stacktrace;
  buffer += kNewLine;
}

void DeviceLogTracking::OnApplicationQuit() {
  RemoveOldLogDirectory(3);
  WriteLocalLog();
}

void DeviceLogTracking::RemoveOldLogDirectory(int day) {
  const std::string folder = Engine::Application::persistentDataPath() + "/userlogs";
  if (!FileHelpers::DirectoryExists(folder)) return;
  // Names first, then deletions, so the listing is not changed under the iteration.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  const System::CultureInfo& invariant = System::CultureInfo::InvariantCulture();
  for (const std::string& name : names) {
    System::DateTime date;
    // MinValue makes an unreadable name look centuries old, so the age test below selects it.
    if (!System::DateTime::TryParseExact(name, "ddMMyyyy", invariant, date)) date = System::DateTime::MinValue();
    // A parsed name means midnight of that day, and the age is fractional. With day = 3, a folder
    // for the 10th stays through the 12th and goes from midnight starting the 13th.
    if ((System::DateTime::Now() - date).TotalDays() >= day) FileHelpers::DeleteDirectory(folder + "/" + name);
  }
}

std::string DeviceLogTracking::WriteLocalLog() {
  const std::string& text = S().sessionLogError;
  // A run without errors returns before any folder is made.
  if (text.empty()) return "";
  const System::CultureInfo& invariant = System::CultureInfo::InvariantCulture();
  // Date and time are read from the clock separately.
  const std::string date = System::DateTime::Now().ToString("ddMMyyyy", invariant);
  const std::string time = System::DateTime::Now().ToString("HHmmss", invariant);
  // The day part must keep the format RemoveOldLogDirectory parses, or new folders would count as
  // undated and be deleted at the next quit.
  const std::string folder = Engine::Application::persistentDataPath() + "/userlogs/" + date + "/" + time;
  if (!FileHelpers::DirectoryExists(folder)) FileHelpers::CreateDirectory(folder);
  FileHelpers::WriteAllText(folder + "/logs.txt", text);
  return folder;
}

}  // namespace Zelvane
