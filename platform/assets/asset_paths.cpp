// The assets root and the file names of resources and scenes under it.
#include "platform/assets/asset_paths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace Engine {
namespace {

// Keeps one process-wide assets root and builds the paths of resources, scenes and the build list
// from it. The root is worked out on first use and may be replaced later. The path builders and
// DisplayName take their own copy through Root(), so SetRoot changes only paths built afterwards.
std::mutex& RootMutex() {
  static std::mutex m;
  return m;
}

std::filesystem::path& StoredRoot() {
  // Runs once, on the first call, which both callers make under RootMutex. An empty variable
  // counts as unset.
  static std::filesystem::path root = [] {
    if (const char* env = std::getenv("ZELVANE_ASSETS"); env && *env) return std::filesystem::path(env);
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path() / "assets";
    return std::filesystem::path("assets");
  }();
  return root;
}

}  // namespace

std::filesystem::path AssetPaths::Root() {
  std::lock_guard lock(RootMutex());
  return StoredRoot();
}

void AssetPaths::SetRoot(std::filesystem::path root) {
  std::lock_guard lock(RootMutex());
  StoredRoot() = std::move(root);
}

std::filesystem::path AssetPaths::ResourceFile(const std::string& resourcePath) {
  // The extension is appended as text, so "Level 1.5" becomes "Level 1.5.json" and keeps its ".5".
  return Root() / "Resources" / (resourcePath + ".json");
}

std::filesystem::path AssetPaths::SceneFile(const std::string& sceneName) {
  return Root() / "Scenes" / (sceneName + ".json");
}

std::filesystem::path AssetPaths::BuildListFile() { return Root() / "Scenes" / "build.json"; }

std::string AssetPaths::DisplayName(const std::filesystem::path& file) {
  auto root = Root().lexically_normal();
  // A root ending in a slash has an empty filename, so "/opt/assets/" takes "assets" from its
  // parent path.
  auto rootName = root.filename().empty() ? root.parent_path().filename() : root.filename();
  auto relative = file.lexically_normal().lexically_relative(root);
  // Empty means no relative form exists, as between an absolute and a relative path; a leading
  // ".." means the file lies outside the root.
  if (relative.empty() || *relative.begin() == "..") return file.generic_string();
  return (rootName / relative).generic_string();
}

bool AssetPaths::IsSafeRelativePath(const std::string& path) {
  // A leading slash must be refused because joining an absolute path with / discards the root on
  // the left.
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view segment(path.data() + start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (segment.find('\\') != std::string_view::npos || segment.find('\0') != std::string_view::npos) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace Engine
