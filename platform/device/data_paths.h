// Resolution of the data and assets folders from options and the environment, kept apart for tests.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Engine::DataPaths {

// Reads an environment variable; null when unset.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The folder name under the user's data directory.
inline constexpr const char* kAppFolder = "zelvane";

// The --data-dir option when given, else $XDG_DATA_HOME/<app> (an absolute XDG_DATA_HOME only, as the base
// directory rules say), else $HOME/.local/share/<app>, else <temp>/<app>.
std::filesystem::path ResolvePersistentDataPath(const std::string& option, const EnvironmentLookup& env,
                                                const std::string& appFolder = kAppFolder);

// The --assets option when given, else $ZELVANE_ASSETS, else "assets" beside the executable.
std::filesystem::path ResolveAssetsRoot(const std::string& option, const EnvironmentLookup& env);

// The folder holding the running executable (from /proc/self/exe); the current folder when unknown.
std::filesystem::path ExecutableDirectory();

// std::getenv as a lookup.
EnvironmentLookup ProcessEnvironment();

}  // namespace Engine::DataPaths
