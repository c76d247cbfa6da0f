// File operations over std::filesystem; whole-file writes go through the class library's replace-by-rename.
#include "framework/foundation/storage/file_helpers.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/system/exceptions.h"
#include "platform/system/file_replace.h"

namespace fs = std::filesystem;

namespace Zelvane {
namespace {

// Gives messages such as "Cannot create folder '/a/b': Permission denied", the last part being the
// system's text for the code.
[[noreturn]] void ThrowIo(const std::string& what, const std::string& path, const std::error_code& error) {
  throw System::IOException(what + " '" + path + "': " + error.message());
}

}  // namespace

bool FileHelpers::FileExists(const std::string& filePath) {
  std::error_code error;
  // The error_code overload turns a failed lookup into false instead of an exception, so a path
  // that cannot be examined counts as absent.
  return fs::is_regular_file(filePath, error);
}

bool FileHelpers::DirectoryExists(const std::string& directoryPath) {
  std::error_code error;
  return fs::is_directory(directoryPath, error);
}

void FileHelpers::CreateDirectory(const std::string& directoryPath) {
  std::error_code error;
  fs::create_directories(directoryPath, error);
  // Only the error code decides, because create_directories also returns false when the folder
  // already exists.
  if (error) ThrowIo("Cannot create folder", directoryPath, error);
}

void FileHelpers::DeleteDirectory(const std::string& directoryPath) {
  // A path that names a regular file stops here too and is left in place.
  if (!DirectoryExists(directoryPath)) return;
  std::error_code error;
  fs::remove_all(directoryPath, error);
  if (error) ThrowIo("Cannot delete folder", directoryPath, error);
}

std::vector<std::uint8_t> FileHelpers::ReadAllBytes(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    // The existence test runs only after the open has failed, to choose between "not found" and
    // "there but cannot be opened".
    if (!FileExists(filePath)) throw System::FileNotFoundException("Could not find file '" + filePath + "'.");
    throw System::IOException("Cannot open '" + filePath + "'");
  }
  // Stream buffer iterators copy raw bytes without skipping whitespace. The extra parentheses keep
  // the line from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw System::IOException("Cannot read '" + filePath + "'");
  return bytes;
}

void FileHelpers::WriteAllBytes(const std::string& filePath, const std::vector<std::uint8_t>& bytes) {
  // The view carries an explicit length, so zero bytes inside the data do not cut it short.
  System::IO::ReplaceFile(filePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void FileHelpers::WriteAllText(const std::string& filePath, const std::string& text) {
  System::IO::ReplaceFile(filePath, text);
}

void FileHelpers::CreateEmptyFile(const std::string& filePath) {
  // Without O_TRUNC an existing file keeps its content, and without O_EXCL its presence is no
  // error.
  const int fd = ::open(fs::path(filePath).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) ThrowIo("Cannot create", filePath, std::error_code(errno, std::generic_category()));
  ::close(fd);
}

}  // namespace Zelvane
