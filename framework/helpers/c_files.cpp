// The files section of Zelvane::C: thin, checked wrappers over std::filesystem with the class library's rules
// (no overwriting moves or copies, missing sources reported as not-found errors).
#include "framework/helpers/c.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "framework/foundation/storage/file_helpers.h"
#include "platform/log/debug.h"

namespace Zelvane {

namespace fs = std::filesystem;

namespace {

// Turns a std::error_code into the class library's exception. The callers use the error_code
// overloads of std::filesystem, so their failures arrive here and not as fs::filesystem_error.
[[noreturn]] void ThrowIo(const std::string& what, const std::string& path, const std::error_code& error) {
  throw System::IOException(what + " '" + path + "': " + error.message());
}

// Checked before the destination in MoveFile and CopyFile, so a missing source is the error
// reported even when the destination is taken as well.
void RequireFile(const std::string& path) {
  if (!FileHelpers::FileExists(path)) throw System::FileNotFoundException("Could not find file '" + path + "'.");
}

void RequireDirectory(const std::string& path) {
  if (!FileHelpers::DirectoryExists(path)) {
    throw System::DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
  }
}

// symlink_status does not follow links, so a link whose target is gone still counts as an existing
// entry. The moves depend on this check, because a plain rename can replace an existing file
// without an error.
void RequireNoEntry(const std::string& path) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(path, error))) {
    throw System::IOException("The destination '" + path + "' already exists.");
  }
}

// The names (or, with fullPaths, folder/name) of the folder's entries that `wanted` keeps.
template <class Wanted>
std::vector<std::string> ListEntries(const std::string& path, bool fullPaths, Wanted wanted) {
  RequireDirectory(path);
  std::vector<std::string> result;
  std::error_code error;
  // Both opening and advancing report through `error`, and a failure ends the loop. An entry whose
  // type `wanted` cannot read is merely skipped: `continue` runs the increment, which sets `error`
  // afresh.
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    if (!wanted(*it, error)) continue;
    // The prefix is the path as the caller passed it, so a relative folder gives relative results:
    // "data" gives "data" joined with "a.txt", not an absolute path.
    result.push_back(fullPaths ? (fs::path(path) / it->path().filename()).string() : it->path().filename().string());
  }
  if (error) ThrowIo("Could not list", path, error);
  return result;
}

}  // namespace

bool C::FileExists(const std::string& filePath) { return FileHelpers::FileExists(filePath); }
bool C::DirectoryExists(const std::string& directoryPath) { return FileHelpers::DirectoryExists(directoryPath); }
void C::CreateDirectory(const std::string& directoryPath) { FileHelpers::CreateDirectory(directoryPath); }
void C::DeleteDirectory(const std::string& directoryPath) { FileHelpers::DeleteDirectory(directoryPath); }

// Failures are not thrown: a missing file, a folder or an unreadable time all give the epoch, so a
// caller cannot tell them apart.
System::DateTime C::GetTimestamp(const std::string& filePath) {
  std::error_code error;
  if (!fs::is_regular_file(filePath, error)) return System::DateTime::UnixEpoch();
  const fs::file_time_type written = fs::last_write_time(filePath, error);
  if (error) return System::DateTime::UnixEpoch();
  const auto sinceEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
  // Converts to ticks of 100 ns, the unit AddTicks is given here; 1.5 s after the epoch becomes
  // 15,000,000 ticks. Finer fractions are cut off.
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
  return System::DateTime::UnixEpoch().AddTicks(ticks.count());
}

void C::DeleteFile(const std::string& filePath) {
  std::error_code error;
  // The link itself is examined and removed, never its target. Folders and missing paths fall
  // through to the silent return.
  const fs::file_status status = fs::symlink_status(filePath, error);
  if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return;
  // remove returns false without an error when the file vanished after the status check; that
  // counts as deleted, so only a real error throws.
  if (!fs::remove(filePath, error) && error) ThrowIo("Could not delete", filePath, error);
}

// "dir/archive.tar.gz" gives ".gz", and "v1.2/readme" gives "" because its last dot lies before
// the last separator. A name that starts with its only dot, such as ".config", is returned whole.
std::string C::GetExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return {};
  const std::size_t separator = path.find_last_of("/\\");
  if (separator != std::string::npos && separator > dot) return {};
  if (dot == path.size() - 1) return {};
  return path.substr(dot);
}

void C::MoveFile(const std::string& source, const std::string& destination) {
  RequireFile(source);
  RequireNoEntry(destination);
  std::error_code error;
  // A rename cannot cross file systems; such a move ends as an IOException with the source left in
  // place.
  fs::rename(source, destination, error);
  if (error) ThrowIo("Could not move", source, error);
}

void C::CopyFile(const std::string& source, const std::string& destination) {
  RequireFile(source);
  RequireNoEntry(destination);
  std::error_code error;
  // With copy_options::none an existing destination is an error, which also covers a file that
  // appears after the check above.
  fs::copy_file(source, destination, fs::copy_options::none, error);
  if (error) ThrowIo("Could not copy", source, error);
}

void C::MoveDirectory(const std::string& source, const std::string& destination) {
  RequireDirectory(source);
  RequireNoEntry(destination);
  std::error_code error;
  fs::rename(source, destination, error);
  if (error) ThrowIo("Could not move", source, error);
}

bool C::UsesForwardSlash(const std::string& path) { return path.find('/') != std::string::npos; }

// A trailing separator is ignored, so the result is the parent: "a/b/" and "a/b" both give "a".
// One "/" anywhere makes "/" the only separator looked for, even if the path also holds "\". "/a"
// gives an empty string.
std::string C::GetDirectoryPath(const std::string& path) {
  const char separator = UsesForwardSlash(path) ? '/' : '\\';
  std::size_t index = path.rfind(separator);
  if (index != std::string::npos && index == path.size() - 1) {
    // For a lone "/" the index is 0, and index - 1 would wrap round to npos and find the same
    // slash again; it is treated as having no folder part instead.
    index = index == 0 ? std::string::npos : path.rfind(separator, index - 1);
  }
  if (index == std::string::npos) {
    Engine::Debug::LogError("Path provided is not a directory path as it contains no slashes.");
    throw System::ArgumentOutOfRangeException("path", "Path provided is not a directory path as it contains no slashes.");
  }
  return path.substr(0, index);
}

std::string C::CombinePathAndFilename(const std::string& folderPath, const std::string& name) {
  if (folderPath.empty()) throw System::ArgumentException("The folder path must not be empty.", "folderPath");
  const char last = folderPath.back();
  if (last == '/' || last == '\\') return folderPath + name;
  return folderPath + "/" + name;
}

std::vector<std::string> C::GetDirectories(const std::string& path, bool getFullPaths) {
  std::vector<std::string> result =
      ListEntries(path, getFullPaths,
                  [](const fs::directory_entry& entry, std::error_code& error) { return entry.is_directory(error); });
  // Also applied to bare names. GetFiles does no such replacement, so the two lists can differ in
  // separators for the same folder.
  for (std::string& entry : result) std::replace(entry.begin(), entry.end(), '\\', '/');
  return result;
}

std::vector<std::string> C::GetFiles(const std::string& path, bool getFullPaths) {
  return ListEntries(path, getFullPaths, [](const fs::directory_entry& entry, std::error_code& error) {
    return entry.is_regular_file(error);
  });
}

}  // namespace Zelvane
