// File and folder operations of the framework foundation: existence tests, recursive folder creation and removal,
// and whole-file reads and replace-by-rename writes. The save file and the per-run error log use them; the helper
// class's file section forwards to them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvane {

class FileHelpers {
public:
  FileHelpers() = delete;

  // Whether a regular file (or a link to one) exists at the path.
  static bool FileExists(const std::string& filePath);
  // Whether a folder exists at the path.
  static bool DirectoryExists(const std::string& directoryPath);
  // Creates the folder and any missing parents; an existing folder is no error. Raises System::IOException.
  static void CreateDirectory(const std::string& directoryPath);
  // Deletes the folder with everything inside it (links are removed, never followed); a missing folder does
  // nothing. Raises System::IOException.
  static void DeleteDirectory(const std::string& directoryPath);

  // The whole file. Raises System::FileNotFoundException or System::IOException.
  static std::vector<std::uint8_t> ReadAllBytes(const std::string& filePath);
  // Replaces the file with the bytes: they go to a temporary file beside it, which is flushed and then renamed
  // over the old one, so a reader finds either the old or the new content, never a torn one.
  // Raises System::IOException (the old file is then left as it was).
  static void WriteAllBytes(const std::string& filePath, const std::vector<std::uint8_t>& bytes);
  static void WriteAllText(const std::string& filePath, const std::string& text);
  // Creates an empty file when none exists (an existing file is left untouched). Raises System::IOException.
  static void CreateEmptyFile(const std::string& filePath);
};

}  // namespace Zelvane
