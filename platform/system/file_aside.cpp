// Numbered names for damaged files.
#include "platform/system/file_aside.h"

#include <string>

namespace System::IO {
namespace {

namespace fs = std::filesystem;

// A leftover companion alone makes a name count as taken, since moving a new companion there would
// collide with it.
bool Taken(const fs::path& name, std::initializer_list<std::string_view> companions) {
  std::error_code ignored;
  if (fs::exists(name, ignored)) return true;
  for (const std::string_view suffix : companions) {
    if (fs::exists(name.string() + std::string(suffix), ignored)) return true;
  }
  return false;
}

}  // namespace

fs::path MoveAside(const fs::path& file, std::initializer_list<std::string_view> companions, std::error_code& error) {
  fs::path aside;
  // With "a.db.damaged-1" present and nothing under number 2, the loop stops at n = 2 and yields
  // "a.db.damaged-2".
  for (int n = 1;; ++n) {
    aside = file.string() + ".damaged-" + std::to_string(n);
    if (!Taken(aside, companions)) break;
  }
  // The main file moves first, so if this rename fails the companions still stand beside it under
  // their old names.
  fs::rename(file, aside, error);
  if (error) return {};
  for (const std::string_view suffix : companions) {
    const fs::path companion = file.string() + std::string(suffix);
    std::error_code missing;
    if (fs::exists(companion, missing)) fs::rename(companion, aside.string() + std::string(suffix), error);
  }
  return aside;
}

}  // namespace System::IO
