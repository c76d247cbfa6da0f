// Section of Zelvane::C: debug measuring and listing.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_debug.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

public:
  // Runs the action under a monotonic stopwatch and returns the whole milliseconds it took; with printResult also
  // logs "name: ms". An error of the action propagates, unlogged.
  static std::int64_t Measure(const std::string& name, const std::function<void()>& action, bool printResult = true);
  // Runs the action and keeps its error in `error` unless that already holds one (the first error is kept). The
  // finishing action always runs afterwards; its own error is kept by the same rule. Nothing propagates.
  static void Catch(std::exception_ptr& error, const std::function<void()>& action,
                    const std::function<void()>& finallyAction = {});
  // Logs the primary key of every location of every location map the addressable asset loader knows.
  static void LocationMap();
