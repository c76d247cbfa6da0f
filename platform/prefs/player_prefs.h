// The preference store: typed int, float and string entries in one SQLite file, written through on every set
// (WAL, synchronous NORMAL) so a crash loses nothing that was set; Save checkpoints the log into the file.
#pragma once

#include <filesystem>
#include <string>

namespace Engine {

class PlayerPrefs {
public:
  // Opens (creating if missing) the store at path, closing any store open before. A damaged file (not a store,
  // or failing the quick check) is moved aside to "<name>.damaged-<n>", never replacing an earlier copy, and a new
  // store starts with every entry that could still be read. When the folder is read-only, missing or a folder
  // stands where the file should be, the store is held in memory for the run and nothing on disk is touched.
  // Each case is logged as an error naming the files.
  static void Open(const std::filesystem::path& path);
  // A store held in memory only, empty at start; tests use it. It is also what a call before Open gets.
  static void OpenInMemory();
  // Checkpoints and closes; the next call opens an in-memory store unless Open comes first.
  static void Close();
  static bool IsOpen();
  // The open file, empty for an in-memory store.
  static std::filesystem::path Path();

  // Setters write through to the file. A statement that finds the file damaged replaces it as Open does and runs
  // again; a write that fails otherwise moves the store, with everything it held, into memory for the rest of
  // the run (logged). No call throws: the game always goes on with its values.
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
  // Moves everything written so far from the write-ahead log into the main file; a failure is logged.
  static void Save();
};

}  // namespace Engine
