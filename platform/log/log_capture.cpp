// Queries over the captured lines.
#include "platform/log/log_capture.h"

namespace Engine {

// Keeps the recorded lines in arrival order and answers each query by scanning them under mutex_.
// Record runs on the logging thread while Debug::Write holds the log state's mutex, so the lock
// order is log state first, then mutex_. Code that holds mutex_ must not log, or Record would wait
// for it forever.
void LogCapture::Record(LogType type, const std::string& message, const std::string& stackTrace) {
  std::lock_guard lock(mutex_);
  entries_.push_back(CapturedLog{type, message, stackTrace});
}

// Returns a copy, so callers can walk it while other threads keep recording.
std::vector<CapturedLog> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }
bool LogCapture::Contains(LogType type, const std::string& text) const { return Count(type, text) > 0; }

std::size_t LogCapture::Count(const std::string& text) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  // An empty text is found at position 0, so it counts every line.
  for (const auto& e : entries_) n += e.message.find(text) != std::string::npos ? 1 : 0;
  return n;
}

std::size_t LogCapture::Count(LogType type, const std::string& text) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& e : entries_) n += (e.type == type && e.message.find(text) != std::string::npos) ? 1 : 0;
  return n;
}

std::size_t LogCapture::Count(LogType type) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& e : entries_) n += e.type == type ? 1 : 0;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace Engine
