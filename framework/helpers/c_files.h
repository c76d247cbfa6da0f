// Section of Zelvane::C: files and folders. The four existence/creation/removal helpers forward to the
// foundation's FileHelpers, so there is one implementation. Errors of the file system propagate as
// System::IOException (FileNotFoundException / DirectoryNotFoundException where the source is missing).
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_files.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

public:
  static bool FileExists(const std::string& filePath);
  static bool DirectoryExists(const std::string& directoryPath);
  static void CreateDirectory(const std::string& directoryPath);
  static void DeleteDirectory(const std::string& directoryPath);

  // The file's last-write time in universal time; the Unix epoch (UTC) when there is no file.
  static System::DateTime GetTimestamp(const std::string& filePath);
  // Deletes the file when it exists.
  static void DeleteFile(const std::string& filePath);
  // The extension of the last path element with its leading "." ("" when none or when the dot ends the path).
  static std::string GetExtension(const std::string& path);
  // Moves or renames a file; an existing destination is never overwritten (IOException).
  static void MoveFile(const std::string& source, const std::string& destination);
  // Copies a file; an existing destination is never overwritten (IOException).
  static void CopyFile(const std::string& source, const std::string& destination);
  // Moves or renames a folder; an existing destination raises IOException.
  static void MoveDirectory(const std::string& source, const std::string& destination);
  static bool UsesForwardSlash(const std::string& path);
  // The folder part of a path; a path without separators logs an error and raises ArgumentOutOfRangeException.
  static std::string GetDirectoryPath(const std::string& path);
  // folderPath + "/" (unless it ends in "/" or "\") + name; an empty folder path raises ArgumentException.
  static std::string CombinePathAndFilename(const std::string& folderPath, const std::string& name);
  // Immediate subfolders (full paths, or their last element), every "\" replaced by "/".
  static std::vector<std::string> GetDirectories(const std::string& path, bool getFullPaths = true);
  // Files directly in the folder: full paths as the platform gives them, or bare names.
  static std::vector<std::string> GetFiles(const std::string& path, bool getFullPaths = true);
