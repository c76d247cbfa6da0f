// The debug section of Zelvane::C.
#include "framework/helpers/c.h"

#include <chrono>

#include "platform/async/addressables.h"
#include "platform/log/debug.h"

namespace Zelvane {

std::int64_t C::Measure(const std::string& name, const std::function<void()>& action, bool printResult) {
  // The steady clock never runs backwards, so changes to the system time cannot distort the
  // result.
  const auto start = std::chrono::steady_clock::now();
  // Calling an empty std::function would throw; an exception from the action itself leaves Measure
  // before anything is logged.
  if (action) action();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // Whole milliseconds, truncated: 1.9 ms gives 1.
  const std::int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  if (printResult) Engine::Debug::Log(name + ": " + std::to_string(milliseconds));
  return milliseconds;
}

void C::Catch(std::exception_ptr& error, const std::function<void()>& action, const std::function<void()>& finallyAction) {
  // The first exception wins: one already in error on entry, or thrown by action, is not replaced
  // by a later one from finallyAction.
  auto keep = [&error] {
    if (!error) error = std::current_exception();
  };
  try {
    if (action) action();
  } catch (...) {
    keep();
  }
  if (!finallyAction) return;
  try {
    finallyAction();
  } catch (...) {
    keep();
  }
}

void C::LocationMap() {
  for (const Engine::ResourceLocator& locator : Engine::Addressables::ResourceLocators()) {
    for (const std::string& key : locator.Keys()) {
      std::vector<Engine::ResourceLocation> locations;
      // A location found under several keys is logged once for each.
      if (!locator.Locate(key, locations)) continue;
      for (const Engine::ResourceLocation& location : locations) Engine::Debug::Log(location.PrimaryKey());
    }
  }
}

}  // namespace Zelvane
