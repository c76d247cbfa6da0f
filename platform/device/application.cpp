// Application settings and requests, kept behind one lock so any thread may read them.
#include "platform/device/application.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/device/data_paths.h"
#include "platform/engine/frame_loop.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

// Keeps the application's facts in one record behind one mutex; getters hand out copies made under
// the lock, so callers never hold a reference into shared state. The data folder and assets root
// start empty, are resolved on first request and then stay cached until set again or reset. The
// quit flag sits outside the record as an atomic, so it can be polled without the lock. Frame rate
// calls bypass both and go straight to FrameLoop.
struct Settings {
  std::optional<std::filesystem::path> dataPath;
  std::optional<std::filesystem::path> assetsRoot;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool mobile = true;
  bool playing = true;
  std::string productName = "Zelvane";
  std::string identifier = "com.zelvane.game";
  std::string version = "1.0.0";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> openedUrls;
  std::function<void()> quitHandler;
};

std::mutex g_mutex;
Settings g_settings;
std::atomic<bool> g_quitRequested{false};

// Creates the folder; says why when it cannot. The game still runs then: every file it would keep there
// reports its own failure, and the preference store runs in memory.
std::string CreateFolder(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (!error && std::filesystem::is_directory(path)) return {};
  return "The data folder " + path.string() + " cannot be created (" +
         (error ? error.message() : std::string("a file is in the way")) + "); nothing of this run can be saved.";
}

}  // namespace

std::string Application::persistentDataPath() {
  std::string problem;
  std::string path;
  {
    std::lock_guard lock(g_mutex);
    if (!g_settings.dataPath) {
      std::filesystem::path resolved = DataPaths::ResolvePersistentDataPath({}, DataPaths::ProcessEnvironment());
      problem = CreateFolder(resolved);
      g_settings.dataPath = resolved;
    }
    path = g_settings.dataPath->string();
  }
  // Logged outside the lock: a log handler may ask for the folder.
  if (!problem.empty()) Debug::LogError(problem);
  return path;
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
  if (path.empty()) throw System::ArgumentException("The data folder must not be empty.", "path");
  std::string problem;
  {
    std::lock_guard lock(g_mutex);
    problem = CreateFolder(path);
    g_settings.dataPath = path;
  }
  if (!problem.empty()) Debug::LogError(problem);
}

std::filesystem::path Application::assetsRoot() {
  std::lock_guard lock(g_mutex);
  // Unlike the data folder, the root is neither created nor checked for existence here.
  if (!g_settings.assetsRoot) g_settings.assetsRoot = DataPaths::ResolveAssetsRoot({}, DataPaths::ProcessEnvironment());
  return *g_settings.assetsRoot;
}

void Application::SetAssetsRoot(const std::filesystem::path& root) {
  std::lock_guard lock(g_mutex);
  g_settings.assetsRoot = root;
}

// Takes no lock itself, because assetsRoot() locks the same non-recursive mutex and returns a
// copy.
std::string Application::streamingAssetsPath() { return (assetsRoot() / "StreamingAssets").string(); }

RuntimePlatform Application::platform() {
  std::lock_guard lock(g_mutex);
  return g_settings.platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
  std::lock_guard lock(g_mutex);
  g_settings.platform = platform;
}

bool Application::isMobilePlatform() {
  std::lock_guard lock(g_mutex);
  return g_settings.mobile;
}
void Application::SetIsMobilePlatform(bool mobile) {
  std::lock_guard lock(g_mutex);
  g_settings.mobile = mobile;
}

bool Application::isPlaying() {
  std::lock_guard lock(g_mutex);
  return g_settings.playing;
}
void Application::SetIsPlaying(bool playing) {
  std::lock_guard lock(g_mutex);
  g_settings.playing = playing;
}

std::string Application::productName() {
  std::lock_guard lock(g_mutex);
  return g_settings.productName;
}
void Application::SetProductName(const std::string& name) {
  std::lock_guard lock(g_mutex);
  g_settings.productName = name;
}
std::string Application::identifier() {
  std::lock_guard lock(g_mutex);
  return g_settings.identifier;
}
void Application::SetIdentifier(const std::string& identifier) {
  std::lock_guard lock(g_mutex);
  g_settings.identifier = identifier;
}
std::string Application::version() {
  std::lock_guard lock(g_mutex);
  return g_settings.version;
}
void Application::SetVersion(const std::string& version) {
  std::lock_guard lock(g_mutex);
  g_settings.version = version;
}

NetworkReachability Application::internetReachability() {
  std::lock_guard lock(g_mutex);
  return g_settings.reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
  std::lock_guard lock(g_mutex);
  g_settings.reachability = reachability;
}

void Application::OpenURL(const std::string& url) {
  {
    std::lock_guard lock(g_mutex);
    g_settings.openedUrls.push_back(url);
  }
  // Logged after the lock is released, so code reached through the log can call Application
  // without blocking on this mutex.
  Debug::Log("OpenURL: " + url);
}

std::vector<std::string> Application::openedURLs() {
  std::lock_guard lock(g_mutex);
  return g_settings.openedUrls;
}

void Application::ClearOpenedURLs() {
  std::lock_guard lock(g_mutex);
  g_settings.openedUrls.clear();
}

void Application::Quit() {
  // Set before the handler runs, so a handler that wakes a loop finds quitRequested() already
  // true.
  g_quitRequested.store(true);
  std::function<void()> handler;
  {
    std::lock_guard lock(g_mutex);
    // Copied under the lock and called after it is released, so the handler may use Application,
    // even SetQuitHandler, without deadlock.
    handler = g_settings.quitHandler;
  }
  if (handler) handler();
}

bool Application::quitRequested() { return g_quitRequested.load(); }
void Application::ClearQuitRequest() { g_quitRequested.store(false); }

void Application::SetQuitHandler(std::function<void()> handler) {
  std::lock_guard lock(g_mutex);
  // A Quit that has already copied the old handler can still call it after this returns.
  g_settings.quitHandler = std::move(handler);
}

int Application::targetFrameRate() { return FrameLoop::targetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { FrameLoop::SetTargetFrameRate(framesPerSecond); }

void Application::ResetSettings() {
  std::lock_guard lock(g_mutex);
  // Replacing the whole record also removes the quit handler and the opened addresses; the target
  // frame rate belongs to FrameLoop and keeps its value.
  g_settings = Settings{};
  g_quitRequested.store(false);
}

}  // namespace Engine
