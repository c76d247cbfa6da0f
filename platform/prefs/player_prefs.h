// The preference store: typed int, float and string entries in one SQLite file, written through on every set
// (WAL, synchronous NORMAL) so a crash loses nothing that was set; Save checkpoints the log into the file.
#pragma once

#include <filesystem>
#include <string>

namespace Engine {

class PlayerPrefs {
public:
  // Opens (creating if missing) the store at path, closing any store open before. A file that is not a
  // store is reported in the log, moved aside to "<name>.damaged" and replaced by an empty store.
  // Throws System::IOException when the file cannot be opened at all.
  static void Open(const std::filesystem::path& path);
  // A store held in memory only, empty at start; tests use it. It is also what a call before Open gets.
  static void OpenInMemory();
  // Checkpoints and closes; the next call opens an in-memory store unless Open comes first.
  static void Close();
  static bool IsOpen();
  // The open file, empty for an in-memory store.
  static std::filesystem::path Path();

  // Setters write through to the file; they throw System::IOException when the write fails.
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  // A missing key, or one holding another type, gives the default.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Moves everything written so far from the write-ahead log into the main file.
  static void Save();
};

}  // namespace Engine
