// Data and assets folder resolution.
#include "platform/device/data_paths.h"

#include <cstdlib>
#include <system_error>

namespace Engine::DataPaths {
namespace {

// Picks each folder by trying sources in a fixed order and returning the first usable one. Get
// turns an unset variable, or an empty lookup function, into an empty string, so unset and
// set-to-empty fall through alike. The resolvers only compose paths and create nothing.
std::string Get(const EnvironmentLookup& env, const char* name) {
  const char* value = env ? env(name) : nullptr;
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path ResolvePersistentDataPath(const std::string& option, const EnvironmentLookup& env,
                                                const std::string& appFolder) {
  if (!option.empty()) return std::filesystem::path(option);
  const std::filesystem::path xdg = Get(env, "XDG_DATA_HOME");
  // With the default app folder, "/srv/d" gives "/srv/d/zelvane", while a relative "d" is passed
  // over in favour of HOME.
  if (!xdg.empty() && xdg.is_absolute()) return xdg / appFolder;
  const std::filesystem::path home = Get(env, "HOME");
  if (!home.empty()) return home / ".local" / "share" / appFolder;
  std::error_code ignored;
  // If no temporary folder is found the call yields an empty path, leaving just the relative app
  // folder.
  return std::filesystem::temp_directory_path(ignored) / appFolder;
}

std::filesystem::path ResolveAssetsRoot(const std::string& option, const EnvironmentLookup& env) {
  if (!option.empty()) return std::filesystem::path(option);
  const std::string fromEnv = Get(env, "ZELVANE_ASSETS");
  if (!fromEnv.empty()) return std::filesystem::path(fromEnv);
  return ExecutableDirectory() / "assets";
}

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // The error-code overload keeps this fallback from throwing; on failure it returns an empty
  // path.
  if (error || exe.empty()) return std::filesystem::current_path(error);
  return exe.parent_path();
}

EnvironmentLookup ProcessEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

}  // namespace Engine::DataPaths
