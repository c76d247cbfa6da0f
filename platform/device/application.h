// Application facts and requests: data and asset folders, platform settings, URL opening, quitting, frame rate.
// Every fact is a setting the game (app/main.cpp) or a test may change; reads are safe from any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class RuntimePlatform {
  OSXEditor,
  OSXPlayer,
  WindowsPlayer,
  WindowsEditor,
  IPhonePlayer,
  Android,
  LinuxPlayer,
  LinuxEditor,
  WebGLPlayer,
  XboxOne,
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
  // The folder for files that outlive a run, created (or logged as impossible) when first asked for. Unless set, it is resolved from
  // the environment (see DataPaths::ResolvePersistentDataPath).
  static std::string persistentDataPath();
  // Sets and creates the folder (the --data-dir option; tests use a temporary folder). A folder that cannot be
  // created is logged as an error and kept as the path: the game runs on, saving nothing.
  static void SetPersistentDataPath(const std::filesystem::path& path);

  // The assets root: set by --assets, else $ZELVANE_ASSETS, else "assets" next to the executable.
  static std::filesystem::path assetsRoot();
  static void SetAssetsRoot(const std::filesystem::path& root);
  // <assets root>/StreamingAssets
  static std::string streamingAssetsPath();

  static RuntimePlatform platform();  // default LinuxPlayer
  static void SetPlatform(RuntimePlatform platform);
  // On by default so the ad flows run in the desktop game; tests switch it off to check the desktop paths.
  static bool isMobilePlatform();
  static void SetIsMobilePlatform(bool mobile);
  static bool isPlaying();  // true while the game runs (and in tests)
  static void SetIsPlaying(bool playing);
  static bool isEditor() { return false; }

  static std::string productName();
  static void SetProductName(const std::string& name);
  static std::string identifier();
  static void SetIdentifier(const std::string& identifier);
  static std::string version();
  static void SetVersion(const std::string& version);

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // The page opener: the desktop build records and logs the address and opens nothing.
  static void OpenURL(const std::string& url);
  static std::vector<std::string> openedURLs();
  static void ClearOpenedURLs();

  // Asks the main loop to stop after the current frame; the loop then sends the quit notification.
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();
  // Called on each Quit (the window wakes its loop with it); empty to remove.
  static void SetQuitHandler(std::function<void()> handler);

  // Frames per second the window's limiter aims at; <= 0 for no limit. Forwarded to the frame loop.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Back to the defaults (tests); the data folder and assets root go back to unresolved.
  static void ResetSettings();
};

}  // namespace Engine
