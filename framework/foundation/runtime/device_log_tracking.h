// Zelvane::DeviceLogTracking: the per-run error log. It keeps every error and exception line of the engine's log
// for the run and, on quit, writes them to "<persistent data>/userlogs/<ddMMyyyy>/<HHmmss>/logs.txt" after
// deleting the day folders that are three or more days old (and any folder whose name is no date). Main thread.
#pragma once

#include <string>

#include "platform/log/debug.h"

namespace Zelvane {

class DeviceLogTracking {
public:
  DeviceLogTracking() = delete;

  // Starts tracking once: collects error lines and registers the write with the lifecycle's quit callbacks.
  static void Init();

  // Back to a fresh process: unsubscribed, buffer dropped, quit callback removed (tests).
  static void ResetForTests();

private:
  static void OnHandleLogReceived(const std::string& log, const std::string& stacktrace, Engine::LogType type);
  static void OnApplicationQuit();
  static void RemoveOldLogDirectory(int day);
  // The folder written, or "" when the run logged no error.
  static std::string WriteLocalLog();
};

}  // namespace Zelvane
