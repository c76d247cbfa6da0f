// Reading packaged files of the streaming-assets folder (Application::streamingAssetsPath()) with a bounded wait.
#pragma once

#include <optional>
#include <string>

namespace Engine {

class StreamingAssets {
public:
  // The text of <streaming assets>/<relativePath>, waiting at most timeoutMilliseconds (1 s by default).
  // nullopt when the path leaves the folder, the file is missing or unreadable, or the wait ran out (logged as
  // a warning with the file name).
  static std::optional<std::string> ReadAllText(const std::string& relativePath, int timeoutMilliseconds = 1000);
};

}  // namespace Engine
