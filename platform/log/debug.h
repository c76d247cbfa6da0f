// The engine's log: console lines, a capture sink for tests, and the log-message notification.
// Any thread may log; the notification reaches its handlers on the main thread only.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/system/event.h"

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct CapturedLog {
  LogType type;
  std::string message;
  std::string stackTrace;
};

// The log-message notification: (message, stackTrace, type). Handlers are added and removed by identity
// (a free function, an object with a member function, or a kept delegate).
using LogMessageEvent = System::Event<const std::string&, const std::string&, LogType>;
using LogMessageHandler = LogMessageEvent::Handler;

class Debug {
public:
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  static void LogAssertion(const std::string& message);
  // Logs "TypeName: message" (the System::Exception type name, else "Exception") with an empty trace.
  static void LogException(const std::exception& exception);
  // The line LogException writes for this exception.
  static std::string ExceptionLine(const std::exception& exception);

  // Raised on the main thread only. A handler that throws ends that raise (later handlers miss the line); the
  // failure goes to the console, never back to the code that logged.
  static LogMessageEvent& LogMessageReceived();

  // Records the calling thread as the main thread (the frame loop's init calls it).
  static void SetMainThread();
  static bool IsMainThread();
  // Delivers messages logged on other threads to the handlers; the frame loop calls it at each frame's start.
  static void DeliverPending();

  // Quiet mode: nothing is written to the console (tests); capture sinks and handlers still see every line.
  static void SetQuiet(bool quiet);
  static bool Quiet();
  // The logger switch: while off, lines are dropped everywhere (console, capture sinks and notification).
  static void SetLogEnabled(bool enabled);
  static bool LogEnabled();

  // The error and exception lines of the run logged before the first call (at most 256), so a log that starts
  // after the store and the assets were opened still holds their errors. Later calls give nothing.
  static std::vector<CapturedLog> TakeStartupErrors();
  // Collects start-up errors again from now on, as in a new process (tests).
  static void RestartStartupErrors();

  // Writes the line to the console, the capture sinks and the notification; the public calls go through it.
  static void Write(LogType type, const std::string& message, const std::string& stackTrace = {});
};

}  // namespace Engine
