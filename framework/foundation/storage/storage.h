// Zelvane::Storage: static typed access to the engine's preference store. Booleans are stored as the integers
// 1 and 0 (only a stored 1 reads true); dates as the decimal text of their 64-bit binary form.
#pragma once

#include <string>

#include "platform/system/datetime.h"

namespace Zelvane {

class Storage {
public:
  static int GetInt(const std::string& key, int defaultValue);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  // True exactly when the stored integer (default 1 or 0 from defaultValue) is 1.
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);
  // A missing or empty stored text gives defaultTime. Text that is not a signed 64-bit decimal raises
  // System::FormatException / OverflowException; a value that is no valid binary date raises ArgumentException.
  static System::DateTime GetTime(const std::string& key, const System::DateTime& defaultTime);
  static void SetTime(const std::string& key, const System::DateTime& time);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

}  // namespace Zelvane
