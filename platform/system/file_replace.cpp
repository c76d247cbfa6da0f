// Whole-file replacement over POSIX file descriptors (for the flush before the rename).
#include "platform/system/file_replace.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/system/exceptions.h"

namespace fs = std::filesystem;

namespace System::IO {
namespace {

// Puts new content in place through a temporary sibling file, which is created, filled, flushed
// and closed before a rename switches the name over. The rename must come last, so that a failure
// in an earlier step leaves the target untouched. A failure in either stage removes the temporary
// and reaches the caller as an IOException, built here from the failed step, the path and the
// system's error text.
[[noreturn]] void ThrowIo(const std::string& what, const std::string& path, const std::error_code& error) {
  throw IOException(what + " '" + path + "': " + error.message());
}

// Writes all bytes to a new file and flushes them to the device before it is closed.
void WriteNewFile(const fs::path& path, const char* data, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowIo("Cannot create", path.string(), std::error_code(errno, std::generic_category()));
  size_t written = 0;
  // write() may take fewer bytes than asked, so the loop resumes at `written`; an interrupted call
  // repeats the same range.
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close() can overwrite errno, so the write error is kept first.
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

}  // namespace

void ReplaceFile(const fs::path& target, std::string_view bytes) {
  static std::atomic<unsigned> sequence{0};
  fs::path temporary = target;
  // Process id plus counter keep the names of concurrent calls apart, as in "a.dat.tmp812_0".
  temporary += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(sequence.fetch_add(1));
  try {
    WriteNewFile(temporary, bytes.data(), bytes.size());
  } catch (...) {
    // The error_code overload keeps a failed cleanup from replacing the original exception.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    ThrowIo("Cannot replace", target.string(), error);
  }
}

}  // namespace System::IO
