// A capture sink for tests: while alive it records every log line written on any thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/log/debug.h"

namespace Engine {

class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<CapturedLog> Entries() const;
  // True when some line of that type contains the text (a substring match).
  bool Contains(const std::string& text) const;
  bool Contains(LogType type, const std::string& text) const;
  // Lines that contain the text; with a type, only lines of that type.
  std::size_t Count(const std::string& text) const;
  std::size_t Count(LogType type, const std::string& text) const;
  // All lines of one type.
  std::size_t Count(LogType type) const;
  void Clear();

  // Called by the log for each line.
  void Record(LogType type, const std::string& message, const std::string& stackTrace);

private:
  mutable std::mutex mutex_;
  std::vector<CapturedLog> entries_;
};

}  // namespace Engine
