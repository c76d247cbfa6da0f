// The log's shared state: console output, capture sinks, the cross-thread queue and the notification.
#include "platform/log/debug.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

constexpr std::size_t kStartupErrorLimit = 256;

struct PendingMessage {
  std::string message;
  std::string stackTrace;
  LogType type;
};

struct LogState {
  std::mutex mutex;                 // guards sinks, pending and mainThread
  std::mutex consoleMutex;          // keeps console lines whole
  std::vector<LogCapture*> sinks;
  std::deque<PendingMessage> pending;
  std::vector<CapturedLog> startupErrors;
  bool startupTaken = false;
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> quiet{false};
  std::atomic<bool> enabled{true};
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: threads may log during shutdown
  return *state;
}

// Taking the state at static initialisation records the thread that runs main as the main thread.
[[maybe_unused]] const LogState& initialState = State();

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Error: return "[Error] ";
    case LogType::Assert: return "[Assert] ";
    case LogType::Warning: return "[Warning] ";
    case LogType::Log: return "";
    case LogType::Exception: return "[Exception] ";
  }
  return "";
}

void WriteConsole(LogType type, const std::string& message) {
  LogState& state = State();
  if (state.quiet.load(std::memory_order_relaxed)) return;
  std::FILE* stream = type == LogType::Log ? stdout : stderr;
  std::lock_guard lock(state.consoleMutex);
  std::fprintf(stream, "%s%s\n", Prefix(type), message.c_str());
  std::fflush(stream);
}

void RaiseGuarded(const std::string& message, const std::string& stackTrace, LogType type) {
  try {
    Debug::LogMessageReceived().Invoke(message, stackTrace, type);
  } catch (const std::exception& e) {
    // Not logged again: a handler that fails on every line would otherwise loop forever.
    WriteConsole(LogType::Exception, std::string("log handler failed: ") + e.what());
  } catch (...) {
    WriteConsole(LogType::Exception, "log handler failed");
  }
}

}  // namespace

// --- Debug ---

void Debug::Log(const std::string& message) { Write(LogType::Log, message); }
void Debug::LogWarning(const std::string& message) { Write(LogType::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogType::Error, message); }
void Debug::LogAssertion(const std::string& message) { Write(LogType::Assert, message); }

std::string Debug::ExceptionLine(const std::exception& exception) {
  if (const auto* known = dynamic_cast<const System::Exception*>(&exception)) {
    return std::string(known->TypeName()) + ": " + known->Message();
  }
  return std::string("Exception: ") + exception.what();
}

void Debug::LogException(const std::exception& exception) {
  Write(LogType::Exception, ExceptionLine(exception), std::string());
}

LogMessageEvent& Debug::LogMessageReceived() {
  static LogMessageEvent* event = new LogMessageEvent();  // outlives every static that may log at exit
  return *event;
}

void Debug::SetMainThread() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.mainThread = std::this_thread::get_id();
}

bool Debug::IsMainThread() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.mainThread == std::this_thread::get_id();
}

void Debug::DeliverPending() {
  if (!IsMainThread()) return;
  LogState& state = State();
  // Taken one at a time so messages a handler logs from another thread meanwhile keep their order.
  for (;;) {
    PendingMessage next;
    {
      std::lock_guard lock(state.mutex);
      if (state.pending.empty()) return;
      next = std::move(state.pending.front());
      state.pending.pop_front();
    }
    RaiseGuarded(next.message, next.stackTrace, next.type);
  }
}

std::vector<CapturedLog> Debug::TakeStartupErrors() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.startupTaken = true;
  return std::exchange(state.startupErrors, {});
}

void Debug::RestartStartupErrors() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.startupTaken = false;
  state.startupErrors.clear();
}

void Debug::SetQuiet(bool quiet) { State().quiet.store(quiet); }
bool Debug::Quiet() { return State().quiet.load(); }
void Debug::SetLogEnabled(bool enabled) { State().enabled.store(enabled); }
bool Debug::LogEnabled() { return State().enabled.load(); }

void Debug::Write(LogType type, const std::string& message, const std::string& stackTrace) {
  LogState& state = State();
  if (!state.enabled.load(std::memory_order_relaxed)) return;
  WriteConsole(type, message);
  bool onMain;
  {
    std::lock_guard lock(state.mutex);
    for (LogCapture* sink : state.sinks) sink->Record(type, message, stackTrace);
    if ((type == LogType::Error || type == LogType::Exception) && !state.startupTaken &&
        state.startupErrors.size() < kStartupErrorLimit) {
      state.startupErrors.push_back(CapturedLog{type, message, stackTrace});
    }
    onMain = state.mainThread == std::this_thread::get_id();
    if (!onMain) state.pending.push_back(PendingMessage{message, stackTrace, type});
  }
  if (onMain) {
    // Earlier messages from other threads go first, so handlers see lines in the order they were written.
    DeliverPending();
    RaiseGuarded(message, stackTrace, type);
  }
}

// --- LogCapture (registration lives here, beside the sink list) ---

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.sinks, this);
}

}  // namespace Engine
