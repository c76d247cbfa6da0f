// Runs a test body in a child process that, when the tests run as root, gives up root first, so permission
// checks (a read-only folder) behave as they do for a player. The body returns what went wrong ("" when nothing
// did); the parent gets that text back, or a note when the child died.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace TestSupport {

inline constexpr uid_t kNobody = 65534;

inline std::string RunUnprivileged(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::close(fds[0]);
    std::string report;
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) report = "cannot leave root";
    if (report.empty()) {
      try {
        report = body();
      } catch (const std::exception& error) {
        report = std::string("the body threw: ") + error.what();
      } catch (...) {
        report = "the body threw";
      }
    }
    std::size_t written = 0;
    while (written < report.size()) {
      const ssize_t n = ::write(fds[1], report.data() + written, report.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    ::_exit(0);  // no static destructors, no leak report of the copied parent heap
  }
  ::close(fds[1]);
  std::string report;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child process died)";
  return report;
}

}  // namespace TestSupport
