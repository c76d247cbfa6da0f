// File operations over std::filesystem and POSIX file descriptors (for the flush before a rename).
#include "framework/foundation/storage/file_helpers.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/system/exceptions.h"

namespace fs = std::filesystem;

namespace Zelvane {
namespace {

[[noreturn]] void ThrowIo(const std::string& what, const std::string& path, const std::error_code& error) {
  throw System::IOException(what + " '" + path + "': " + error.message());
}

// Writes all bytes to a new file and flushes them to the device before it is closed.
void WriteNewFile(const fs::path& path, const char* data, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowIo("Cannot create", path.string(), std::error_code(errno, std::generic_category()));
  size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      ThrowIo("Cannot write", path.string(), std::error_code(saved, std::generic_category()));
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    ThrowIo("Cannot flush", path.string(), std::error_code(saved, std::generic_category()));
  }
  if (::close(fd) != 0) ThrowIo("Cannot close", path.string(), std::error_code(errno, std::generic_category()));
}

void ReplaceFile(const std::string& filePath, const char* data, size_t size) {
  static std::atomic<unsigned> sequence{0};
  const fs::path target(filePath);
  fs::path temporary = target;
  temporary += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(sequence.fetch_add(1));
  try {
    WriteNewFile(temporary, data, size);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    ThrowIo("Cannot replace", filePath, error);
  }
}

}  // namespace

bool FileHelpers::FileExists(const std::string& filePath) {
  std::error_code error;
  return fs::is_regular_file(filePath, error);
}

bool FileHelpers::DirectoryExists(const std::string& directoryPath) {
  std::error_code error;
  return fs::is_directory(directoryPath, error);
}

void FileHelpers::CreateDirectory(const std::string& directoryPath) {
  std::error_code error;
  fs::create_directories(directoryPath, error);
  if (error) ThrowIo("Cannot create folder", directoryPath, error);
}

void FileHelpers::DeleteDirectory(const std::string& directoryPath) {
  if (!DirectoryExists(directoryPath)) return;
  std::error_code error;
  fs::remove_all(directoryPath, error);
  if (error) ThrowIo("Cannot delete folder", directoryPath, error);
}

std::vector<std::uint8_t> FileHelpers::ReadAllBytes(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    if (!FileExists(filePath)) throw System::FileNotFoundException("Could not find file '" + filePath + "'.");
    throw System::IOException("Cannot open '" + filePath + "'");
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw System::IOException("Cannot read '" + filePath + "'");
  return bytes;
}

void FileHelpers::WriteAllBytes(const std::string& filePath, const std::vector<std::uint8_t>& bytes) {
  ReplaceFile(filePath, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void FileHelpers::WriteAllText(const std::string& filePath, const std::string& text) {
  ReplaceFile(filePath, text.data(), text.size());
}

void FileHelpers::CreateEmptyFile(const std::string& filePath) {
  const int fd = ::open(fs::path(filePath).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) ThrowIo("Cannot create", filePath, std::error_code(errno, std::generic_category()));
  ::close(fd);
}

}  // namespace Zelvane
