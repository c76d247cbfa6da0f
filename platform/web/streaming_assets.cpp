// Streaming-asset files are read through a file-only request, so the read has the same bounded wait as a fetch.
#include "platform/web/streaming_assets.h"

#include <filesystem>

#include <curl/curl.h>

#include "platform/assets/asset_paths.h"
#include "platform/device/application.h"
#include "platform/log/debug.h"
#include "platform/web/web_request.h"

namespace Engine {

// Reads one packaged file by checking the path, turning it into a file URL and running a
// WebRequest to its end. Each failure logs a warning and returns nullopt, so a caller can tell an
// empty file from a failed read.
std::optional<std::string> StreamingAssets::ReadAllText(const std::string& relativePath, int timeoutMilliseconds) {
  if (!AssetPaths::IsSafeRelativePath(relativePath)) {
    Debug::LogWarning("Streaming asset path '" + relativePath + "' leaves the streaming assets folder");
    return std::nullopt;
  }
  // Joining an absolute right-hand path would discard the base folder, so the path check has to
  // come first.
  std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(Application::streamingAssetsPath()) / relativePath);
  if (!std::filesystem::is_regular_file(file)) {
    Debug::LogWarning("Streaming asset '" + relativePath + "' not found");
    return std::nullopt;
  }
  // The path goes into a file URL: escape each segment.
  std::string url = "file://";
  for (const auto& part : file) {
    std::string segment = part.string();
    if (segment == "/") continue;
    char* escaped = curl_easy_escape(nullptr, segment.c_str(), static_cast<int>(segment.size()));
    url += "/";
    url += escaped ? escaped : "";
    curl_free(escaped);
  }
  std::unique_ptr<WebRequest> request(new WebRequest(url, true));
  request->SetTimeoutMilliseconds(timeoutMilliseconds);
  request->SendWebRequest();
  // With a time-out of 0 the transfer still gets one check before this gives up.
  if (!request->WaitForCompletion(timeoutMilliseconds)) {
    Debug::LogWarning("Reading streaming asset '" + relativePath + "' timed out");
    return std::nullopt;
  }
  if (request->result() != WebRequestResult::Success) {
    Debug::LogWarning("Reading streaming asset '" + relativePath + "' failed: " + request->error());
    return std::nullopt;
  }
  return request->text();
}

}  // namespace Engine
